/*
 * Shows a pager image's profiles as an editable grid, built on the text-filters grid. columnDefs
 * ties each column to a field of the image's profiles, so filling the grid reads the image, and
 * closing an editor writes the cell back and has the row checked again. Below the last profile
 * stands one extra row for the image-wide forced-profile tick, found by forcedProfilesRowNum and
 * live only while hasADefinedProfile is true. initGrid must place that row first, and
 * refreshForcedProfile must run after a change that may define or clear a profile. Frequencies are
 * MHz in the records, localized text in the cells and whole hertz in between.
 */
#include "pages/identity/profilesGridFrame.h"
#include "pages/identity/identityShared.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "device/identite.h"
#include "device/vorlo.h"
#include "pages/identity/infoFpocsagFrame.h"
#include "pages/identity/recordColumns.h"
#include "services/frequencyPlans.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"

#include <QPainter>

#include <cmath>

using namespace jov::pages;
using namespace jov::pages::identity;

namespace {

constexpr long double frxMin = TprofilesParamsGridFrame::FRXMin;
constexpr long double frxMax = TprofilesParamsGridFrame::FRXMax;
// Own texts after the filters page's: the spacings and the speeds.
constexpr int ownSpacing = 28;
// ownTextList appends three spacings, then three speeds, so the spacing labels are 28 to 30 and
// the speed labels 31 to 33. Adding a text to the parent's list, or reordering these six, shifts
// the labels and needs new numbers here.
constexpr int ownSpeed = ownSpacing + 3;

using F = TfiltersParamsGridFrame;

// Writes a profile back; without the backlight columns (ATMega models) the
// backlight is stored valid and off.
void storeProfileRecord(TVorloE2P &e, int i, TExtendedProfile record)
{
    // The record is a by-value copy, so the flags forced here do not reach the caller's profile.
    if (isATMegaModel(e.softMode())) {
        record.validParams.backLightValid = true;
        record.params.blueFlag = record.params.redFlag = record.params.greenFlag = false;
    }
    e.setExtendedProfile(i, record);
}

// The set is captured by value because the condition outlives this call: it is kept in a column
// definition and asked later with the model of the moment.
TCondition onSet(TSoftModeSet set)
{
    return TCondition([set](const TPageContext &c) { return inSoftModeSet(set, c.model); });
}

using jov::pages::identity::isSet;

} // namespace

TprofilesParamsGridFrame *TprofilesParamsGridFrame::createProfilesParamsGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TprofilesParamsGridFrame>(host, owner);
}

TStringGridFrame *TprofilesParamsGridFrame::createFrame(QWidget *owner)
{
    return createProfilesParamsGridFrame(host(), owner);
}

void TprofilesParamsGridFrame::finishCreate()
{
    // setParams asserts this value, so it is set before anything can fill the grid.
    paramsType = TFT_Profiles;
    FRXEdit = createFrequencyEdit(Grid->viewport(), double(frxMin), double(frxMax));
    FRXEdit->OnChange = [this](QWidget *) { FRXEditChange(); };
    FRXEdit->OnKeyDown = [this](QWidget *, int &key, Qt::KeyboardModifiers m) { textEditorKeyDown(key, m); };
    InfoFpocsagFrame1 = new TInfoFpocsagFrame(helpPanel);
    InfoFpocsagFrame1->setObjectName(QStringLiteral("InfoFpocsagFrame1"));
    InfoFpocsagFrame1->hide();
    a2ColListBox->OnClick = [this](TJOVListBox *) { a2ColListBoxClick(); };
    bindListKeys(a2ColListBox, [this] { a2ColListBoxClick(); });
    TfiltersParamsGridFrame::finishCreate();
    doc_Ref = 15;
    // Until initGrid computes the real row, -1 means that there is no forced row. Code that
    // compares a row with this member also tests it for being negative.
    forcedProfilesRowNum = -1;
    hasADefinedProfile = false;
}

bool TprofilesParamsGridFrame::pageShown(const TPageContext &c) const
{
    return c.model != SMVorloButton && c.image.nbreProfiles() > 0 && !c.host.modelOptions(c.model).noProfiles;
}

int TprofilesParamsGridFrame::recordCountOf(const TPageContext &context) const
{
    return context.image.nbreProfiles();
}

// The ATMega test comes first, so those models get 15 characters whatever their processor entry
// says. columnDefs hands the result to the name column.
int TprofilesParamsGridFrame::textMaxLength() const
{
    const TSoftMode m = model();
    if (isATMegaModel(m))
        return 15;
    return softModeCPUs[m] == CPU_STM32 ? 12 : 20;
}

std::vector<TColumnDef> TprofilesParamsGridFrame::columnDefs()
{
    // Pairs the read of a whole profile with storeProfileRecord, so a column built on this access
    // also applies the ATMega backlight rule when it is edited.
    const TRecordAccess<TExtendedProfile> a{[](TVorloE2P &e, int i) { return e.getExtendedProfile(i); }, &storeProfileRecord};
    using R = TExtendedProfile;
    // Definitions start at grid column 1, so column c sits at index c - 1. A column not assigned
    // below stays absent.
    std::vector<TColumnDef> cols(valueColCount - 1, absentColumn());
    auto at = [&cols](int gridCol) -> TColumnDef & { return cols[gridCol - 1]; };
    const TCondition atmega([](const TPageContext &c) { return isATMegaModel(c.model); });
    addSignalColumns<R>(cols, a, !atmega);
    at(colText) = textColumn(
        label::none(), 200, [](TVorloE2P &e, int i) { return e.getExtendedProfile(i).name; },
        recordSetter<R, const QByteArray &>(a, [](R &r, const QByteArray &v) { r.name = v; }), textMaxLength());
    at(colNoParam) = recordBool<R>(
                         a, 38,
                         [](const R &r) {
                             // The tick is the negative of four flags together: a profile with
                             // only its music valid still reads as unticked.
                             const TTextFilterValidParams &v = r.validParams;
                             return !(v.ledsValid || v.musicValid || v.soundLevelValid || v.vibreurValid);
                         },
                         [](R &r, bool v) {
                             // All four flags are written at once, so ticking and then unticking
                             // leaves all four valid and does not bring back an earlier mix.
                             r.validParams.ledsValid = r.validParams.musicValid = r.validParams.soundLevelValid
                                 = r.validParams.vibreurValid = !v;
                         })
                     | shownWhen{atmega};
    at(colNoAckIdt) = boolColumn(
                          label::none(), 38, [](TVorloE2P &e, int i) { return !e.getProfileHasIdt(i); },
                          [](TVorloE2P &e, int i, bool v) { e.setProfileHasIdt(i, !v); })
                      | shownWhen{onSet(ackIdentityModels)};
    // The cell and the image hold the zero-based index of the identity; cellDisplayText and the
    // list of openColumnEditor turn it into something readable.
    at(colAckIdt) = numberColumn(
                        label::none(), 60, [](TVorloE2P &e, int i) { return e.getProfileIdtIndex(i); },
                        [](TVorloE2P &e, int i, quint8 v) { e.setProfileIdtIndex(i, v); }, {0, 255})
                    | shownWhen{onSet(ackIdentityModels)};
    // The record holds MHz as a floating-point number, which is rounded to whole hertz before it
    // becomes text; truncating could lose a hertz when the product falls just below an integer. An
    // empty cell is stored as 0.
    at(colFRX) = textColumn(
                     label::none(), 120,
                     [](TVorloE2P &e, int i) { return frequencyText(quint32(std::llround(e.getExtendedProfile(i).FRX * 1000000.0L))); },
                     recordSetter<R, const QString &>(a, [](R &r, const QString &v) { r.FRX = frequencyOfText(v) / 1000000.0L; }),
                     0, TCharCheck::Any)
                 | shownWhen{onSet(profileFrequencyModels)};
    at(colChSpace) = listColumn(
                         label::none(), 90, [](TVorloE2P &e, int i) { return quint8(e.getProfileChSpace(i)); },
                         [](TVorloE2P &e, int i, quint8 v) { e.setProfileChSpace(i, TChSpacing(v)); },
                         {{label::app(81), 0}, {label::own(ownSpacing), 1}, {label::own(ownSpacing + 1), 2}, {label::own(ownSpacing + 2), 3}})
                     | shownWhen{onSet(spacingModels)};
    at(colBaudrate) = listColumn(
                          label::none(), 100,
                          [](TVorloE2P &e, int i) {
                              // List value 0 is kept for PBDS_no, so the speeds move up by one:
                              // enumerator value 0 becomes list value 1, and the setter below
                              // takes the one off again.
                              const TProfilePocsagBaudRate v = e.getProfilePocsagBaudRate(i);
                              return quint8(v == PBDS_no ? 0 : v + 1);
                          },
                          [](TVorloE2P &e, int i, quint8 v) {
                              e.setProfilePocsagBaudRate(i, v == 0 ? PBDS_no : TProfilePocsagBaudRate(v - 1));
                          },
                          {{label::app(81), 0}, {label::own(ownSpeed), 1}, {label::own(ownSpeed + 1), 2}, {label::own(ownSpeed + 2), 3}})
                      | shownWhen{onSet(profileSpeedModels)};
    at(colAddProfile) = boolColumn(
                            label::none(), 38, [](TVorloE2P &e, int i) { return e.getProfileType(i) == PT_Add; },
                            [](TVorloE2P &e, int i, bool v) { e.setProfileType(i, v ? PT_Add : PT_Standard); })
                        | shownWhen{onSet(profileTypeModels)};
    return cols;
}

// The model sets used here are the same as in the shownWhen conditions of columnDefs. A column
// whose models change needs both places changed, or its visibility and its definition disagree.
bool TprofilesParamsGridFrame::isColVisible(int col) const
{
    const TSoftMode m = model();
    const bool atmega = isATMegaModel(m);
    switch (col) {
    case colNoParam:
        return atmega;
    case colNoBacklight:
    case colColour:
    case colNoLeds:
    case colNoMusic:
    case colNoVolume:
    case colNoVibrator:
        return !atmega;
    case colBlink:
    case colLed:
        return isVeskModel(m);
    case colLeds:
        return !isVeskModel(m);
    case colNoAckIdt:
    case colAckIdt:
        return inSoftModeSet(ackIdentityModels, m);
    case colFRX:
        return inSoftModeSet(profileFrequencyModels, m);
    case colChSpace:
        return inSoftModeSet(spacingModels, m);
    case colBaudrate:
        return inSoftModeSet(profileSpeedModels, m);
    case colAddProfile:
        return inSoftModeSet(profileTypeModels, m);
    // Hidden on this page for all models, yet the colDefined cell is still read: isCellDisabled
    // uses it to tell the defined profiles.
    case colDefined:
    case colCase:
    case colDeleteLength:
    case colTextVisible:
    case colBottomLed:
        return false;
    default:
        return col > colNumber && col < colState;
    }
}

// ----------------------------------------------------------------- filling

bool TprofilesParamsGridFrame::isForcedLineShown() const
{
    // Both tests are needed: initGrid gives the row a number for any image, even when the model
    // does not show it.
    return forcedProfilesRowNum >= 0 && inSoftModeSet(ackIdentityModels, model());
}

void TprofilesParamsGridFrame::initGrid()
{
    TVorloE2P *image = host().currentImage();
    // The row just after the last profile: with 8 profiles and one header row, the profiles take
    // rows 1 to 8 and this is row 9. It is set before the parent's initGrid so that overrides
    // called from there already compare with the right row.
    forcedProfilesRowNum = image ? image->nbreProfiles() + headerRows : -1;
    FRXEmptyText = getApplicationString(81);
    TfiltersParamsGridFrame::initGrid();
    FRXEdit->hide();
    const TSoftMode m = model();
    InfoFpocsagFrame1->setVisible(image && inSoftModeSet(profileInfoBoxModels, m));
    // Comes after setVisible because the placing depends on whether the box is visible.
    InfoFpocsagFrame1->placeFrame(this);
    // The row stays in the grid when the model does not show it and is only collapsed by the
    // height of -1. The range test covers a grid that has fewer rows.
    if (forcedProfilesRowNum >= 0 && forcedProfilesRowNum < Grid->RowCount())
        Grid->setRowHeights(forcedProfilesRowNum, isForcedLineShown() ? Grid->DefaultRowHeight() : -1);
    refreshForcedProfile();
}

void TprofilesParamsGridFrame::setParams()
{
    Q_ASSERT_X(paramsType == TFT_Profiles, "JOVpagers.profilesGridFrame", "paramsType<>TFT_Profiles");
    // Forgets the answer of the previous image, so the forced row is not taken as live before
    // refreshForcedProfile has scanned the new one.
    hasADefinedProfile = false;
    TfiltersParamsGridFrame::setParams();
}

void TprofilesParamsGridFrame::testKitParams()
{
    TfiltersParamsGridFrame::testKitParams();
    // After a change (not while the page fills), the keys are checked again
    // on the Vesk family: a key may offer the profiles menu.
    const TVorloE2P *image = host().currentImage();
    if (!SetParamsInProgress && image && isVeskModel(image->softMode()))
        host().testVeskKbd();
    // A change to a profile may define the first one or clear the last one, which switches the
    // forced row on or off.
    refreshForcedProfile();
}

void TprofilesParamsGridFrame::refreshRow(int ARow)
{
    TfiltersParamsGridFrame::refreshRow(ARow);
    if (inSoftModeSet(profileFrequencyModels, model())) {
        QString hint;
        // The check reads the text of the cell, not the record. An empty cell gives 0, which skips
        // the comparison of bands. A good result also goes to setCellError, to clear an earlier
        // mark.
        const bool ok = checkProfileFrequency(frequencyOfText(Grid->Cells(colFRX, ARow)) / 1000000.0L, &hint);
        setCellError(colFRX, ARow, ok ? QString() : hint, !ok);
    }
    if (inSoftModeSet(ackIdentityModels, model()))
        markAckIdentity(ARow);
}

void TprofilesParamsGridFrame::refreshForcedProfile()
{
    // Whether a profile is defined is the image's, the line shown or not:
    // a model that hides it keeps nothing of the model before.
    TVorloE2P *image = host().currentImage();
    // Kept to find out below whether the answer has flipped.
    const bool before = hasADefinedProfile;
    hasADefinedProfile = false;
    for (int p = 0; image && p < image->nbreProfiles() && !hasADefinedProfile; ++p)
        hasADefinedProfile = image->getExtendedProfile(p).defined;
    if (!image || !isForcedLineShown())
        return;
    // The forced row borrows the colNoBacklight column for its tick; the cell mirrors the image
    // and is not a backlight setting.
    Grid->setCells(colNoBacklight, forcedProfilesRowNum, image->forcedProfile() ? QStringLiteral("1") : QString());
    // The colours of the label and of the tick cell depend on this flag, so a flip needs a repaint
    // beyond the cell just written.
    if (before != hasADefinedProfile)
        Grid->viewport()->update();
}

void TprofilesParamsGridFrame::toggleForcedProfile()
{
    TVorloE2P *image = host().currentImage();
    if (!image || !isForcedLineShown() || !hasADefinedProfile)
        return;
    // The image is changed first, then refreshForcedProfile copies the new value into the cell.
    // The repaint is asked for here because that method does so only when hasADefinedProfile
    // flips.
    image->setForcedProfile(!image->forcedProfile());
    host().setPersoModified(true);
    refreshForcedProfile();
    Grid->viewport()->update();
}

// ----------------------------------------------------------------- storing

void TprofilesParamsGridFrame::storeProfile(int index)
{
    if (index < 0 || index >= recordCount())
        return;
    const int row = rowOfRecord(index);
    // The row goes to the image before the checks, since refreshForcedProfile reads the image and
    // would otherwise see the old defined flag.
    storeRow(row);
    refreshRow(row);
    refreshForcedProfile();
    if (!SetParamsInProgress)
        host().setPersoModified(true);
    Grid->viewport()->update();
}

// ------------------------------------------------------------------ checks

bool TprofilesParamsGridFrame::checkProfileFrequency(long double mhz, QString *hint, bool *frequencyOk) const
{
    // Filled by the plan check with the band the frequency falls in, for the comparison with the
    // synthesizer's band below.
    int band = noFrequencyBand;
    const bool ok = frequencyPlans().isRXFrequencyOk(band, true, mhz, frxMin, frxMax);
    bool differs = false;
    TVorloE2P *image = host().currentImage();
    // A frequency of 0 has no band to compare, and the feature flag lifts the comparison for the
    // others.
    if (ok && mhz != 0 && image && !host().featureFlag(TFeatureFlag::JOVnoLimitFpocsagOk))
        differs = band != frequencyPlans().getSynthesizerBand(*image);
    // This output leaves the band out. A valid frequency in another band than the synthesizer's
    // gives false as the result but true here: the editor takes and stores it, and the cell is
    // then marked with the longer hint.
    if (frequencyOk)
        *frequencyOk = ok;
    // The hint is filled even when the check succeeds, so callers use it only on a false result.
    if (hint)
        *hint = getApplicationString(56) + (differs ? QLatin1Char(' ') + getApplicationString(369) : QString());
    return ok && !differs;
}

bool TprofilesParamsGridFrame::frequencyAccepted(long double mhz)
{
    // The band is received and dropped: only the plans and the limits count here, so no current
    // image is needed.
    int band = noFrequencyBand;
    return isRXFrequencyOk(band, true, mhz, frxMin, frxMax);
}

// Undefined profiles are skipped. A defined one needs a name and, on models with profile
// frequencies, either 0 or an accepted frequency. A band that differs from the synthesizer's does
// not fail the image, although it marks the cell.
bool TprofilesParamsGridFrame::imageOk(TVorloE2P &image)
{
    const bool frequencies = inSoftModeSet(profileFrequencyModels, image.softMode());
    for (int p = 0; p < image.nbreProfiles(); ++p) {
        const TExtendedProfile profile = image.getExtendedProfile(p);
        if (!profile.defined)
            continue;
        if (profile.name.isEmpty() || (frequencies && profile.FRX != 0 && !frequencyAccepted(profile.FRX)))
            return false;
    }
    return true;
}

bool TprofilesParamsGridFrame::testParams()
{
    TVorloE2P *image = host().currentImage();
    return !image || imageOk(*image);
}

// Checks the frequencies from the image and not from the cells. The result depends on the
// synthesizer's band too, so it can change without any edit in this grid. Rows of undefined
// profiles keep the mark they have.
void TprofilesParamsGridFrame::testFRXProfiles()
{
    TVorloE2P *image = host().currentImage();
    if (!image || !inSoftModeSet(profileFrequencyModels, image->softMode()))
        return;
    for (int p = 0; p < recordCount() && p < image->nbreProfiles(); ++p) {
        const TExtendedProfile profile = image->getExtendedProfile(p);
        if (!profile.defined)
            continue;
        QString hint;
        const bool ok = checkProfileFrequency(profile.FRX, &hint);
        setCellError(colFRX, rowOfRecord(p), ok ? QString() : hint, !ok);
    }
}

// Takes the zero-based index; one outside the image's identities counts as not enabled, which lets
// markAckIdentity pass an unchecked cell value.
bool TprofilesParamsGridFrame::identityEnabled(int index) const
{
    TVorloE2P *image = host().currentImage();
    if (!image || index < 0 || index >= image->nbreIdentites())
        return false;
    const std::unique_ptr<TIdentite> identity = image->getIdentite(index);
    return identity && identity->valide;
}

void TprofilesParamsGridFrame::markAckIdentity(int ARow)
{
    // The identity matters only while the acknowledgement is on, that is with colNoAckIdt
    // unticked. An empty cell converts to 0 and so stands for the first identity.
    const bool bad = !isSet(Grid, colNoAckIdt, ARow) && !identityEnabled(Grid->Cells(colAckIdt, ARow).toInt());
    setCellError(colAckIdt, ARow, bad ? getApplicationString(56) : QString(), bad);
}

void TprofilesParamsGridFrame::setProfilesIdtErrors()
{
    if (!host().currentImage() || !inSoftModeSet(ackIdentityModels, model()))
        return;
    // Every row is marked again because one identity may serve several profiles.
    for (int p = 0; p < recordCount(); ++p)
        markAckIdentity(rowOfRecord(p));
}

// ------------------------------------------------------------------ editing

bool TprofilesParamsGridFrame::isCellDisabled(int ACol, int ARow) const
{
    // The forced profiles' row: one tick, editable while a profile is
    // defined; its label is never selected.
    if (ARow == forcedProfilesRowNum && forcedProfilesRowNum >= 0)
        return ACol != colNoBacklight || !hasADefinedProfile;
    // The parent's refusal stands; the rules below can only disable more cells. They apply to rows
    // of defined profiles alone.
    if (TfiltersParamsGridFrame::isCellDisabled(ACol, ARow))
        return true;
    if (ARow < headerRows || ARow >= rowOfRecord(recordCount()) || !isSet(Grid, colDefined, ARow))
        return false;
    const TSoftMode m = model();
    if (isATMegaModel(m) && isSet(Grid, colNoParam, ARow) && ACol >= colCase)
        return true;
    // A profile of the added type keeps its name and the columns before it, plus its own tick,
    // which must stay reachable to be taken off again.
    if (inSoftModeSet(profileTypeModels, m) && isSet(Grid, colAddProfile, ARow) && ACol > colText
        && ACol != colAddProfile)
        return true;
    return false;
}

// The forced profiles' label is greyed only while no profile is defined;
// otherwise it stands on the fixed colour, a label that is no value.
bool TprofilesParamsGridFrame::isCellDrawnDisabled(int ACol, int ARow) const
{
    if (ARow == forcedProfilesRowNum && forcedProfilesRowNum >= 0 && ACol <= colText)
        return !hasADefinedProfile;
    return isCellDisabled(ACol, ARow);
}

void TprofilesParamsGridFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    if (ARow == forcedProfilesRowNum && forcedProfilesRowNum >= 0) {
        // Closing the open editor first stores a frequency still being typed, before the tick
        // changes the image.
        hideActiveCtrl();
        if (ACol == colNoBacklight)
            toggleForcedProfile();
        // The click has already done its work; the row never takes the selection, so no editor
        // opens on it.
        CanSelect = false;
        return;
    }
    TfiltersParamsGridFrame::GridSelectCell(ACol, ARow, CanSelect);
}

bool TprofilesParamsGridFrame::openColumnEditor(int ACol, int ARow)
{
    if (ACol == colFRX) {
        static bool inEditor = false;
        // Showing and filling the editor can raise events that lead back here. The nested call
        // answers true, as handled, and leaves the outer one to finish. The flag is static, so all
        // instances share it.
        if (inEditor)
            return true;
        inEditor = true;
        FRXEdit->resize(Grid->ColWidths(ACol) + Grid->GridLineWidth(), std::max(Grid->RowHeights(ARow), 1));
        showACtrlOnGrid(FRXEdit, ACol, ARow, ACol, ARow, QString());
        FRXEdit->setText(Grid->Cells(ACol, ARow));
        FRXEdit->selectAll();
        // Colours the editor for its starting text. It has to follow showACtrlOnGrid, because
        // FRXEditChange ignores an editor that is neither visible nor active.
        FRXEditChange();
        inEditor = false;
        return true;
    }
    if (ACol == colAckIdt) {
        TVorloE2P *image = host().currentImage();
        if (!image)
            return false;
        a2ColListBox->clear();
        const int current = Grid->Cells(ACol, ARow).toInt();
        // A position in the list, not an identity index, because invalid identities are left out.
        // If identities 0 and 2 are valid and 1 is not, a current index of 2 selects position 1.
        // It stays -1 when the current identity is not listed.
        int selected = -1;
        for (int k = 0; k < image->nbreIdentites(); ++k) {
            const std::unique_ptr<TIdentite> identity = image->getIdentite(k);
            if (!identity || !identity->valide)
                continue;
            if (k == current)
                selected = a2ColListBox->count();
            // a2ColListBoxClick reads the number before the " : " back, so the format must change
            // in both places.
            a2ColListBox->addItem(QStringLiteral("%1 : %2").arg(k + 1).arg(identity->identity));
        }
        // Over the two identity columns, at most 10 identities high (it
        // scrolls to the others).
        openListOnCell(a2ColListBox, ACol, ARow,
                       {.widthRule = [this](int) {
                            return Grid->ColWidths(colNoAckIdt) + Grid->ColWidths(colAckIdt) + Grid->GridLineWidth();
                        },
                        .lines = std::min(std::max(a2ColListBox->count(), 1), 10)},
                       selected);
        return true;
    }
    return TfiltersParamsGridFrame::openColumnEditor(ACol, ARow);
}

void TprofilesParamsGridFrame::a2ColListBoxClick()
{
    const int item = a2ColListBox->ItemIndex();
    // Copied now, since the active cell may change once the value is written or the list closed.
    const QPoint cell = ActiveCtrlCell;
    if (item >= 0 && ActiveCtrl() == a2ColListBox && cell.x() == colAckIdt) {
        const QString text = a2ColListBox->item(item)->text();
        // The text carries the identity's number because list positions skip invalid identities:
        // "3 : 1234" gives 3, and the cell receives index 2.
        const int number = text.left(text.indexOf(QStringLiteral(" : "))).toInt();
        Grid->setCells(colAckIdt, cell.y(), QString::number(number - 1));
        if (writeKitCell(colAckIdt, cell.y()))
            kitValueWritten();
    }
    hideActiveCtrl();
    Grid->viewport()->update();
}

void TprofilesParamsGridFrame::FRXEditChange()
{
    // Ignores changes of text made while the editor is not in use.
    if (!FRXEdit->isVisible() && ActiveCtrl() != FRXEdit)
        return;
    bool ok = FRXEdit->textOk();
    if (ok)
        checkProfileFrequency(FRXEdit->FloatResult(), nullptr, &ok);
    markEditor(FRXEdit, ok);
}

void TprofilesParamsGridFrame::hideActiveCtrl()
{
    if (ActiveCtrl() == FRXEdit) {
        const QPoint cell = ActiveCtrlCell;
        // Closing the editor is what stores its value. The visibility test keeps a call made after
        // the editor was hidden from storing a second time.
        bool ok = FRXEdit->isVisible() && FRXEdit->textOk();
        const double value = ok ? FRXEdit->FloatResult() : 0;
        if (ok)
            checkProfileFrequency(value, nullptr, &ok);
        setEditorColours(FRXEdit, getRowColor(cell.y()), Qt::black);
        // Hidden before the write: if storing leads back into hideActiveCtrl, the nested call
        // finds the editor invisible and stores nothing.
        FRXEdit->hide();
        if (ok) {
            // The new text is put in the cell before writeKitCell is asked to store that cell; if
            // it refuses, the old text returns so that grid and image still agree.
            const QString before = Grid->Cells(colFRX, cell.y());
            Grid->setCells(colFRX, cell.y(), frequencyText(quint32(std::llround(value * 1000000.0))));
            if (writeKitCell(colFRX, cell.y()))
                kitValueWritten();
            else
                Grid->setCells(colFRX, cell.y(), before);
        }
    }
    TfiltersParamsGridFrame::hideActiveCtrl();
    if (FRXEdit)
        FRXEdit->hide();
}

// ------------------------------------------------------------- texts, drawing

QStringList TprofilesParamsGridFrame::ownTextList() const
{
    QStringList texts = TfiltersParamsGridFrame::ownTextList();
    // The spacing follows the locale like the frequencies do: "12.5 kHz" or "12,5 kHz".
    const QChar sep = TJOVcustomFloatEdit::localeDecimalSeparator();
    texts << QStringLiteral("12") + sep + QStringLiteral("5 kHz") << QStringLiteral("20 kHz") << QStringLiteral("25 kHz")
          << QStringLiteral("512 bauds") << QStringLiteral("1200 bauds") << QStringLiteral("2400 bauds");
    return texts;
}

void TprofilesParamsGridFrame::loadLanguage(const QString &fileName)
{
    TfiltersParamsGridFrame::loadLanguage(fileName);
    // Kept in a member because cellDisplayText returns it for each empty frequency cell.
    FRXEmptyText = getApplicationString(81);
    if (FRXEdit)
        FRXEdit->setInsideHelpText(FRXEmptyText);
    // isHidden is true only for a box hidden explicitly, so a box whose page is not on screen at
    // the moment still gets its new texts.
    if (InfoFpocsagFrame1 && !InfoFpocsagFrame1->isHidden())
        InfoFpocsagFrame1->loadLanguage();
}

void TprofilesParamsGridFrame::getWithOutListForMultilanguage(QStringList *list)
{
    TfiltersParamsGridFrame::getWithOutListForMultilanguage(list);
    // These strings must match the object names set in createFrequencyEdit and finishCreate.
    list->append(QStringLiteral("FRXEdit"));
    list->append(QStringLiteral("InfoFpocsagFrame1"));
}

QString TprofilesParamsGridFrame::cellDisplayText(int ACol, int ARow) const
{
    if (ACol == colFRX && Grid->Cells(ACol, ARow).isEmpty())
        return FRXEmptyText;
    if (ACol == colAckIdt) {
        if (isCellInError(ACol, ARow))
            return getApplicationString(142);
        TVorloE2P *image = host().currentImage();
        const int index = Grid->Cells(ACol, ARow).toInt();
        // The cell holds an index but the user sees the identity itself: index 2 shows the number
        // of the third identity. An index outside the image shows nothing.
        if (image && index >= 0 && index < image->nbreIdentites())
            if (const std::unique_ptr<TIdentite> identity = image->getIdentite(index))
                return QString::number(identity->identity);
        return QString();
    }
    return TfiltersParamsGridFrame::cellDisplayText(ACol, ARow);
}

void TprofilesParamsGridFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    if (ARow != forcedProfilesRowNum || forcedProfilesRowNum < 0) {
        TfiltersParamsGridFrame::GridDrawCell(ACol, ARow, painter, rect, state);
        return;
    }
    painter.save();
    if (ACol <= colText) {
        // One cell over the number, the tick and the name columns, framed
        // in bold: each cell draws its share of it, lines included.
        QRect area = Grid->CellRect(0, ARow);
        for (int c = 1; c <= colText; ++c)
            if (Grid->ColWidths(c) > 0)
                area |= Grid->CellRect(c, ARow);
        // Each cell paints the whole merged area, clipped to its own share, so the text runs
        // across the column borders without a break.
        painter.setClipRect(mergedCellShare(rect, area));
        painter.fillRect(area, colorFromBGR(hasADefinedProfile ? Grid->FixedColor() : FDisabledColor));
        painter.setPen(Qt::black);
        painter.drawText(area.adjusted(2, 0, -10, 0), Qt::AlignVCenter | Qt::AlignRight, getApplicationString(361));
        // Restored before the frame is drawn, so that the clip above does not cut it.
        painter.restore();
        drawAreaFrame(painter, rect, area, ACol == 0);
        return;
    }
    const bool enabled = ACol == colNoBacklight && hasADefinedProfile;
    painter.fillRect(rect, enabled ? getRowColor(ARow) : colorFromBGR(FDisabledColor));
    if (enabled) {
        const QPixmap &pic = isSet(Grid, ACol, ARow) ? okImage : noOkImage;
        painter.drawPixmap(rect.center().x() - pic.width() / 2, rect.center().y() - pic.height() / 2, pic);
    }
    painter.restore();
}

// ------------------------------------------------------------- frequencies

TJOVFloatEdit *TprofilesParamsGridFrame::createFrequencyEdit(QWidget *parent, double min, double max)
{
    auto *edit = new TJOVFloatEdit(parent);
    edit->setObjectName(QStringLiteral("FRXEdit"));
    edit->setFrame(false);
    // Three digits before the separator and six after it allow steps of one hertz, the precision
    // that frequencyText writes.
    edit->setIntegerCharsLength(3);
    edit->setDecimalCharsLength(6);
    edit->setAcceptDualSeparator(true);
    edit->setMin(min);
    edit->setMax(max);
    edit->setInsideHelpActive(true);
    edit->hide();
    return edit;
}

QString TprofilesParamsGridFrame::frequencyText(quint32 hz)
{
    if (hz == 0)
        return QString();
    // The rest is padded to six digits: 466025000 Hz gives "466.025000", where an unpadded rest
    // would read 466.25000.
    QString text = QString::number(hz / 1000000) + QLatin1Char('.') + QStringLiteral("%1").arg(hz % 1000000, 6, 10, QLatin1Char('0'));
    // Only zeros after the point can go, since the loop stops at the point: "466.025000" becomes
    // "466.025", and "430.000000" becomes "430." and then "430".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // The local separator is put in last because the trimming above looks for a point.
    return text.replace(QLatin1Char('.'), TJOVcustomFloatEdit::localeDecimalSeparator());
}

QString TprofilesParamsGridFrame::frequencyWithUnit(quint32 hz)
{
    const QString mhz = frequencyText(hz);
    return (mhz.isEmpty() ? QStringLiteral("0") : mhz) + QStringLiteral(" MHz");
}

quint32 TprofilesParamsGridFrame::frequencyOfText(const QString &text)
{
    QString t = text.trimmed();
    // Takes both separators, so text written by frequencyText under either a comma or a point
    // locale reads back.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double mhz = t.toDouble(&ok);
    // Empty, unreadable, negative and non-finite texts all give 0, so callers cannot tell them
    // from a cell without a frequency.
    if (!ok || !std::isfinite(mhz) || mhz <= 0)
        return 0;
    const long double hz = std::round(static_cast<long double>(mhz) * 1000000.0L);
    // Converting a value too large for 32 bits would be undefined, so it is capped: 5000 MHz is
    // 5000000000 Hz and returns 4294967295.
    return hz >= 4294967295.0L ? 4294967295u : quint32(hz);
}
