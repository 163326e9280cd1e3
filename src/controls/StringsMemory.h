#pragma once
// A component that holds one translatable list of texts (column titles,
// captions, the application texts) so that the list lives with its window
// and is translated with it by the language files.
#include <QObject>
#include <QStringList>

class TStringsMemory : public QObject
{
    Q_OBJECT
public:
    explicit TStringsMemory(QObject *parent = nullptr) : QObject(parent) {}

    const QStringList &contenu() const { return Fcontenu; }
    QStringList &contenu() { return Fcontenu; }
    // Assigning copies the lines.
    void setContenu(const QStringList &lines) { Fcontenu = lines; }

private:
    QStringList Fcontenu;
};
