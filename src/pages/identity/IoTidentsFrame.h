#pragma once
// TIoTidentsFrame: the identities page of the IoT models 24, 28, 29, 32.
//
// It is the identities page with a LoRa reception port and two vibrator
// flags on every sub-address row (columns loraPort, vibrator,
// vibratorThenSound), an editable communication slot per identity
// (commSlot), and, on the block-layout models 24, 28 and 32, the
// identity's own cells arranged in the pair columns as the IoT block
// (cells blockName, blockType, priority, crescendo, blockPocsag,
// blockAddress of identColumns.h):
//
//   r0  "Nom" name
//   r1  "Type" identity type
//   r2  "Prioritaire" x | "Crescendo" x
//   r3  POCSAG/FLEX  flag  address
//
// Model 28 shows the address over the whole of r3 and its identities are
// always on POCSAG. Model 29 keeps the identities page's cells.
#include "pages/identity/identsGridFrame.h"

#include <map>

class TJOVIntEdit;

class TIoTidentsFrame : public TidentsGridFrame
{
    Q_OBJECT
public:
    TIoTidentsFrame(TPageHost &host, QWidget *owner = nullptr);

    static TIoTidentsFrame *createTIoTidentsFrame(TPageHost &host, QWidget *owner = nullptr);
    TStringGridFrame *createFrame(QWidget *owner) override;
    // The sub-address vibrators entered, which the image has no place for.
    QString keptBesideImage() const override;

    // The editor of the LoRa port and the communication slot.
    TJOVIntEdit *signedByteEdit = nullptr;

    bool pageShown(const jov::pages::TPageContext &context) const override;
    bool isTIoTidentsFrame() const override { return true; }
    // Pictures 27 and 28 show the sub-address vibrator flags here.
    QPixmap headerPicture(int index, int size) const override;
    bool identBlockLayout() const override;
    // The pair columns on a block-layout model.
    bool isIoTBlockCol(int col) const;

    void initGrid() override;
    void hideActiveCtrl() override;
    void loadLanguage(const QString &fileName) override;
    void applyLanguageBlock(const QString &fileName) override;
    void initStringlistForTextSearch(QStringList &list) override;

    bool isCellDisabled(int ACol, int ARow) const override;
    bool isCellSelectable(int ACol, int ARow) const override;
    TGridRect valueCellArea(int ACol, int ARow) const override;
    void clickCell(int ACol, int ARow) override;
    bool addressAccepted(int n) const override;

    QString getIdentAddressText(int n) const override;
    void setIdentAddressText(int n, const QString &text) override;
    bool getIdentPocsagValid(int n) const override;
    void setIdentPocsagValid(int n, bool value) override;
    QString getIdentCategoryText(int n) const override;
    void setIdentCategoryText(int n, const QString &text) override;
    QString getIdentNameText(int n) const override;
    void setIdentNameText(int n, const QString &text) override;

    // The signed-byte editor holds a value it may store.
    bool signedByteEditValid() const;

    // The vibrator flags of the sub-addresses. The
    // memory image has no place for them, so the page keeps what was
    // entered, for each identity and sub-address, while the
    // personalisation stays modified on the same model: showing the page
    // again does not lose them; a read, an open, a save or another model
    // gives the image's values back.
    struct TSubAddressVibrators
    {
        bool vibrator = false;
        bool thenSound = false;
    };
    bool keptVibrators(int n, int k, TSubAddressVibrators &flags) const;

protected:
    void finishCreate() override;
    void subAddressExtrasToRow(const TSousAdresse &s, int n, int k, int r) override;
    void rowToSubAddressExtras(TSousAdresse &s, int n, int k, int r) override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;
    QPoint errorCellOf(int col, int row) const override;

private:
    // The POCSAG cells may be used: POCSAG not switched off and identity
    // 1 on POCSAG.
    bool pocsagAllowed() const;
    // The communication slot's editor is open on the band of row.
    bool slotEditedInBand(int row) const;
    void openSignedByteEdit(int col, int row, int min, int max, const QString &text);
    void signedByteEditChange();
    void signedByteEditKeyDown(int &key);
    void openBlockTextEditor(int tag, int row, int fromCol, const QString &text, int maxLength);
    void drawBlockCell(QPainter &p, int ACol, int ARow, const QRect &rect);

    std::map<int, TSubAddressVibrators> FVibrators; // by identity * 4 + sub-address
    TSoftMode FVibratorsModel = TSoftMode(0);
};
