#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

// One entry of the help document, read once when the document loads so that the 10 ms poll
// never walks the XML tree.
struct KivHelpEntry
{
    struct Control
    {
        QString parent;   // object name of the page form
        QString name;     // object name of the widget
        QString value;    // the radio button's picture, matches an image's value
        QString rotation; // "slider" or "spinbox": the widget turns the picture
    };

    int type = 0;
    QString name;
    bool hasTitle = false;
    QString title;
    bool hasContext = false;
    QString context;
    bool hasImage = false;
    QString image;       // type 1
    bool hasImages = false;
    QString background;  // types 3 and 4
    QList<QPair<QString, QString>> images; // value, path
    QList<Control> controls;

    // The control listed for this widget of this form, or null.
    const Control* control(const QString& form, const QString& widget) const;
    // The picture path of the first image with this value (empty when there is none).
    QString imageFor(const QString& value) const;
};

// The help document read into entries and an index by form and widget. Reading it needs no
// window system, so whatever a damaged document holds can be checked without one.
struct KivHelpDocument
{
    QList<KivHelpEntry> entries;
    QHash<QString, int> index; // "form\nwidget" -> first entry listing it

    // Replaces the entries with the document's; for a malformed document nothing changes and
    // `error`, `line` and `column` tell where the XML reader gave up.
    bool parse(const QByteArray& document, QString* error = nullptr, int* line = nullptr, int* column = nullptr);
    // The entry that a widget of a form selects: the first that lists it.
    const KivHelpEntry* find(const QString& form, const QString& widget) const;
};
