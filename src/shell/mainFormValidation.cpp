// The main window's validation state: the error marks of the page tree, the
// commands they govern, the full check of every listed page, the checks
// that one page starts on others, and the question before a modified
// personalisation is left.
//
// A page's check is run through runPageCheck with the call of its catalog
// line, for example
//     runPageCheck(13, catalogTest(13, {.byModif = true}), true);
// A slot none of whose pages has a check yet is not checked.
#include "mainForm.h"

#include "controls/JOVSpeedButton.h"
#include "controls/JOVTreeView.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "link/vorlo.h"
#include "pages/base/messageForm.h"
#include "gridShellPage.h"
#include "texts/applicationTexts.h"

#include <QAction>
#include <QCoreApplication>
#include <QPainter>
#include <QScopeGuard>

namespace {

constexpr int treeStateRole = Qt::UserRole + 2;
constexpr int errorState = 1;
constexpr int noState = -1;

// Slots of the group nodes.
constexpr int configGroup = 1;
constexpr int dataGroup = 15;
constexpr int pocsagGroup = 21;
constexpr int transmitterGroup = 25;

const QIcon &errorIcon()
{
    static const QIcon icon = [] {
        QPixmap picture(16, 16);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(220, 0, 0));
        painter.drawEllipse(QRectF(2, 2, 12, 12));
        painter.setPen(QPen(Qt::white, 2));
        painter.drawLine(QPointF(8, 4.5), QPointF(8, 9));
        painter.drawPoint(QPointF(8, 11.5));
        return QIcon(picture);
    }();
    return icon;
}

QList<QTreeWidgetItem *> treeNodes(const QTreeWidget *tree)
{
    QList<QTreeWidgetItem *> nodes;
    std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *item) {
        nodes << item;
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i));
    return nodes;
}

bool hasChildInError(const QTreeWidgetItem *node)
{
    for (int i = 0; node && i < node->childCount(); ++i)
        if (TmainForm::treeNodeState(node->child(i)) == errorState)
            return true;
    return false;
}

} // namespace

// ------------------------------------------------------------------ node states

int TmainForm::treeNodeState(const QTreeWidgetItem *node)
{
    if (!node)
        return noState;
    const QVariant state = node->data(0, treeStateRole);
    return state.isValid() ? state.toInt() : noState;
}

void TmainForm::setTreeNodeState(QTreeWidgetItem *node, int stateIndex)
{
    if (!node || node->treeWidget() != choiceTreeView)
        return;
    // A node already showing the state is left alone: every cell a page
    // marks or clears comes here, and a new icon redraws the tree.
    const auto show = [](QTreeWidgetItem *item, int state) {
        if (const QVariant shown = item->data(0, treeStateRole); shown.isValid() && shown.toInt() == state)
            return;
        item->setData(0, treeStateRole, state);
        item->setIcon(0, state == errorState ? errorIcon() : QIcon());
    };
    show(node, stateIndex);
    // A group node (one without a page of its own) is in error while one of
    // its pages is, whichever page marked or cleared itself.
    for (QTreeWidgetItem *group = node->parent(); group; group = group->parent()) {
        const int reference = static_cast<TJOVTreeNode *>(group)->reference;
        if (reference >= 0 && reference < pageSlotCount && pageTable[reference])
            break;
        show(group, hasChildInError(group) ? errorState : noState);
    }
}

bool TmainForm::runPageCheck(int slot, const TpageTest &test, bool reset)
{
    if (slot < 0 || slot >= pageSlotCount || !pageTable[slot] || !test)
        return true;
    TJOVTreeNode *node = getChoiceTreeViewItemByReference(slot);
    if (reset)
        setTreeNodeState(node, noState);
    if (test(*pageTable[slot]))
        return true;
    setTreeNodeState(node, errorState);
    return false;
}

// ------------------------------------------------------------------ commands

void TmainForm::updateSaveAndProgEnabled(bool forcedError)
{
    bool ok = !forcedError;
    if (ok)
        for (QTreeWidgetItem *node : treeNodes(choiceTreeView))
            if (treeNodeState(node) == errorState) {
                ok = false;
                break;
            }
    for (const char *name : {"progE2PAction", "saveAsDefaultAction", "saveFileAsAction"})
        if (QAction *command = FDataModule.action(QLatin1String(name)))
            command->setEnabled(ok);
    if (QAction *save = FDataModule.action(QStringLiteral("saveFileAction")))
        save->setEnabled(ok && !persoFileName.isEmpty() && persoModified);
    progBtn->setEnabled(ok);
    progE2PSpeedButton->setEnabled(ok);
}

void TmainForm::updateChoiceTreeViewItemWithChildrenErrors(int reference, bool lastTestOk)
{
    TJOVTreeNode *node = getChoiceTreeViewItemByReference(reference);
    if (!node)
        return;
    setTreeNodeState(node, noState);
    if (node->childCount() == 0)
        return;
    if (!lastTestOk) {
        setTreeNodeState(node, errorState);
        return;
    }
    if (hasChildInError(node))
        setTreeNodeState(node, errorState);
    updateSaveAndProgEnabled(false);
}

void TmainForm::updateConfigErrors(bool lastTestOk)
{
    updateChoiceTreeViewItemWithChildrenErrors(configGroup, lastTestOk);
}

void TmainForm::updateGPRSErrors(bool lastTestOk)
{
    updateChoiceTreeViewItemWithChildrenErrors(dataGroup, lastTestOk);
}

void TmainForm::updatePocsagErrors(bool lastTestOk)
{
    updateChoiceTreeViewItemWithChildrenErrors(pocsagGroup, lastTestOk);
}

void TmainForm::updateVeskTXErrors(bool lastTestOk)
{
    // The transmitter group follows the report; a page under it that is in
    // error keeps it in error all the same.
    TJOVTreeNode *transmitter = getChoiceTreeViewItemByReference(transmitterGroup);
    setTreeNodeState(transmitter, lastTestOk && !hasChildInError(transmitter) ? noState : errorState);
    // The models with a POCSAG transmitter: the receiver group holds the
    // transmitter group (or its pages) and follows its children alone.
    if (isVeskModel(currentSoftMode()))
        updateChoiceTreeViewItemWithChildrenErrors(pocsagGroup, true);
}

// ------------------------------------------------------------------ full check

void TmainForm::requestTreeNodeChecks()
{
    if (FNodeChecksAfterPaint)
        FNodeChecksPending = true;
    else
        testTreeNode();
}

void TmainForm::runPendingNodeChecks()
{
    FNodeChecksAfterPaint = false;
    if (FNodeChecksPending)
        testTreeNode();
}

void TmainForm::testTreeNode()
{
    FNodeChecksPending = false;
    TVorloE2P *image = Vorlo ? Vorlo->EEPROM() : nullptr;
    if (!image)
        return;
    const TSoftMode model = currentSoftMode();
    bool error = false;
    const auto check = [&](int slot, const TpageTest &test, bool reset) {
        if (!runPageCheck(slot, test, reset))
            error = true;
    };

    // Identities: the page of slot 0 checks the image's identities (the
    // reduced identities page its own cells; the Orvane page has no check).
    check(0, catalogTest(0), false);

    // Data network group.
    if (pageTable[16] && image->continualGPRS())
        check(16, catalogTest(16), true);
    check(18, catalogTest(18), true);

    // Display.
    check(13, catalogTest(13, {.byModif = true}), false);

    // Transmitter group.
    for (int slot : {25, 26, 27, 28, 29, 30})
        check(slot, catalogTest(slot), true);
    // POCSAG group.
    for (int slot : {22, 23, 24})
        check(slot, catalogTest(slot), true);
    // Configuration group (slot 3: the button page on the button model, else
    // the keys page).
    for (int slot : {2, 6, 8, 12, 9, 10, 11, 3})
        check(slot, catalogTest(slot), true);

    // Display again (byModif false).
    check(13, catalogTest(13), false);

    // LoRa; disabled on the button model.
    check(32, catalogTest(32), false);
    if (model == SMVorloButton)
        if (TJOVTreeNode *lora = getChoiceTreeViewItemByReference(32))
            lora->setDisabled(true);

    // IoT event and list pages (beacons: testOutdoorNetworkID false).
    for (int slot : {33, 34, 35, 36, 37, 38, 39, 40, 41})
        check(slot, catalogTest(slot), false);

    // GPS.
    if (image->validGPS())
        check(14, catalogTest(14), false);

    // Text filters and profiles, on the image.
    for (int slot : {44, 42})
        check(slot, catalogTest(slot, {.image = image}), false);

    if (error)
        updateSaveAndProgEnabled(true);
}

// ------------------------------------------------------------------ cross-page checks

void TmainForm::testUsedRecipients()
{
    if (testRecipientsMessagesFieldsInProgress)
        return;
    QCoreApplication::processEvents();
    runPageCheck(39, catalogTest(39), false);
    if (inSoftModeSet(iotModels, currentSoftMode()))
        runPageCheck(14, catalogTest(14, {.byModif = true}), false);
    for (int slot : {23, 24, 33, 34, 35, 36, 37, 40, 41})
        runPageCheck(slot, catalogTest(slot), false);
}

void TmainForm::testRecipientsMessagesFields(TshellPage *byFrame)
{
    if (testRecipientsMessagesFieldsInProgress)
        return;
    testRecipientsMessagesFieldsInProgress = true;
    const auto done = qScopeGuard([this] { testRecipientsMessagesFieldsInProgress = false; });
    runPageCheck(41, catalogTest(41), false);
    runPageCheck(32, catalogTest(32), false);
    const auto unlessCaller = [&](int slot, const TpageTest &test) {
        if (!byFrame || pageTable[slot] != byFrame)
            runPageCheck(slot, test, false);
    };
    unlessCaller(39, catalogTest(39));
    for (int slot : {23, 24, 37, 36, 35, 34, 33, 40})
        unlessCaller(slot, catalogTest(slot));
    if (inSoftModeSet(iotModels, currentSoftMode()))
        unlessCaller(14, catalogTest(14, {.byModif = true}));
}

void TmainForm::testVeskKbd()
{
    if (currentSoftMode() == SMVorloButton)
        return;
    runPageCheck(3, catalogTest(3), true);
}

void TmainForm::testCradleSignaling(TshellPage *sender, bool senderTestOk)
{
    // The page of the other slot checks itself against the sender.
    const bool fromCradle = sender && sender == pageTable[6];
    const int other = fromCradle ? 2 : 6;
    bool otherOk = true;
    if (pageTable[other])
        otherOk = runPageCheck(other, catalogTest(other, {.sender = sender ? gridPageAs<TStringGridFrame>(sender) : nullptr}), true);
    updateConfigErrors(senderTestOk && otherOk);
}

void TmainForm::testProfils(TshellPage *sender)
{
    // Asked by a page, the profiles page re-marks its own frequency cells
    // and node against the settings that page changed (the band).
    if (TStringGridFrame *asker = gridPageAs<TStringGridFrame>(sender))
        runPageCheck(42, catalogTest(42, {.sender = asker}), false);
}

// ------------------------------------------------------------------ editor and personalisation

void TmainForm::testActiveCtrl()
{
    if (FCurrentFrame && FCurrentFrame->isGridPage() && FCurrentFrame->hasActiveCtrl())
        FCurrentFrame->closeActiveCtrl();
}

bool TmainForm::testPersoModified()
{
    if (!persoModified)
        return false;
    const int answer = showConfirmationForm(getApplicationString(1) + QStringLiteral(" ") + getApplicationString(3),
                                            TMDbtn_OkBtnOrYesBtn);
    return answer != mrYes;
}

void TmainForm::afterPersoModified()
{
    persoModified = false;
    requestTreeNodeChecks();
    choiceTreeViewUpdate();
}

void TmainForm::OnFramesModified(int deletedReference, int addedReference, int attachMode)
{
    if (deletedReference >= 0)
        delete getChoiceTreeViewItemByReference(deletedReference);
    QString caption = sheetsNames.value(18);
    while (caption.startsWith(u'@'))
        caption.remove(0, 1);
    if (addedReference >= 0) {
        auto *node = new TJOVTreeNode();
        node->reference = addedReference;
        node->setText(0, caption);
        if (addedReference == 0) {
            choiceTreeView->insertTopLevelItem(0, node);
        } else {
            // Before the first node of a greater slot (attachMode 0: as its
            // sibling), else after the last node.
            TJOVTreeNode *next = nullptr;
            TJOVTreeNode *last = nullptr;
            for (QTreeWidgetItem *item : treeNodes(choiceTreeView)) {
                auto *tree = static_cast<TJOVTreeNode *>(item);
                last = tree;
                if (!next && tree->reference > addedReference)
                    next = tree;
            }
            (void)attachMode;
            if (next) {
                QTreeWidgetItem *parent = next->parent();
                if (parent)
                    parent->insertChild(parent->indexOfChild(next), node);
                else
                    choiceTreeView->insertTopLevelItem(choiceTreeView->indexOfTopLevelItem(next), node);
            } else if (last && last->parent()) {
                last->parent()->addChild(node);
            } else {
                choiceTreeView->addTopLevelItem(node);
            }
        }
        setTreeNodeState(node, noState);
    }
    choiceTreeView->viewport()->update();
}
