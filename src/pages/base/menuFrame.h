#pragma once
// TmenuFrame: the base of the menu-style pages shown in the main window's
// page area (the encryption settings page, the per-model options page):
// a white title panel along the top, 97 pixels high with a flat bottom
// edge, holding the page title in the program's blue; no grid.
//
// Pages are created through TmenuFrame::createFrame<T>(owner), which builds
// the page and then loads its texts from the current language file (a page
// built with its constructor alone keeps its built-in texts).
#include <QFrame>

class QLabel;
#include <QStringList>

class TmenuFrame : public QFrame
{
    Q_OBJECT
public:
    // The frame only, without loading the language.
    explicit TmenuFrame(QWidget *owner = nullptr);

    // Builds a page of class T and loads the current language into it.
    template<class T>
    static T *createFrame(QWidget *owner)
    {
        T *frame = new T(owner);
        frame->loadLanguage(currentLanguage());
        return frame;
    }

    QFrame *helpPanel = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *headerImage = nullptr;

    // Adds the page's own texts to a language file's lines (none here).
    virtual void saveStrings(QStringList *lines);
    // Adds the names of the components that language files leave alone.
    virtual void getWithOutListForMultilanguage(QStringList *list);
    // Applies the page's block of a language file.
    virtual void loadLanguage(const QString &fileName);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static QString currentLanguage();
    QFrame *helpPanelBevel = nullptr;
};
