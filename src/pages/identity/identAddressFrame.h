#pragma once
// TidentAddressFrame: what the two pages of the reduced page sets share,
// the reduced identities page and the Orvane page. Both edit addresses in
// the page base's text editor (digits only, at most 7) and check them by
// the reduced pages' rule: FLEX (1..2031614) on the models 7, 9, 17, 25,
// 29, RIC on the others; every change is stored at once.
#include "pages/base/stringGridFrame.h"

class TidentAddressFrame : public TStringGridFrame
{
    Q_OBJECT
public:
    using TStringGridFrame::TStringGridFrame;

    // The reduced pages' address rule (an empty text is refused).
    static bool addressTextAccepted(const QString &text, TSoftMode model);

    void hideActiveCtrl() override;
    // Writes the grid into the image.
    virtual void storePage() = 0;

    QString invalidValueText;

protected:
    static constexpr int addressTag = 1;
    static constexpr int nameTag = 0;

    TVorloE2P *image() const;
    TSoftMode model() const;
    // Opens the text editor over a cell; tag: addressTag or nameTag.
    void openTextEditor(int col, int row, int tag, int maxLength);
    int editorTag() const { return FEditorTag; }

    // The page base's set-up without the back-light list and the help
    // button, the grid asking isCellSelectable.
    void finishCreate() override;
    virtual bool isCellSelectable(int ACol, int ARow) const = 0;

    void textEditorChange() override;
    bool textEditorCharValidate(QChar c) override;
    bool textEditorTextValidate() override;
    void textEditorKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void markAddress(int col, int row, bool accepted);

private:
    int FEditorTag = nameTag;
};
