/*
 * Reads the help XML once into KivHelpEntry values, plus a hash from form and widget name to the
 * position of the first entry that lists that pair. parse reads every help child of the root
 * through readEntry and then builds the index. After that, find and the entry lookups control and
 * imageFor work only on these copies.
 */
#include "shell/helpdocument.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

QString indexKey(const QString& form, const QString& widget)
{
    // The newline keeps pairs apart that plain concatenation would merge: ("ab","c") gives "ab\nc"
    // and ("a","bc") gives "a\nbc".
    return form + QLatin1Char('\n') + widget;
}

QList<QDomElement> childElements(const QDomElement& parent, const QString& tag)
{
    QList<QDomElement> list;
    for (QDomElement e = parent.firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag))
        list << e;
    return list;
}

KivHelpEntry readEntry(const QDomElement& help)
{
    KivHelpEntry entry;
    // A missing or non-numeric type attribute gives 0.
    entry.type = help.attribute(QStringLiteral("type")).toInt();
    entry.name = help.attribute(QStringLiteral("name"));
    const QDomElement title = help.firstChildElement(QStringLiteral("title"));
    // The has flags tell an absent element from an empty one, because text() of a null element is
    // also empty.
    entry.hasTitle = !title.isNull();
    entry.title = title.text();
    const QDomElement context = help.firstChildElement(QStringLiteral("context"));
    entry.hasContext = !context.isNull();
    entry.context = context.text();
    const QDomElement image = help.firstChildElement(QStringLiteral("image"));
    entry.hasImage = !image.isNull();
    entry.image = image.text();
    const QDomElement images = help.firstChildElement(QStringLiteral("images"));
    entry.hasImages = !images.isNull();
    // Without an images element every lookup below is on a null element, so background stays empty
    // and no images are added.
    entry.background = images.firstChildElement(QStringLiteral("background")).text();
    for (const QDomElement& e : childElements(images, QStringLiteral("image")))
        entry.images.append({e.attribute(QStringLiteral("value")), e.text()});
    for (const QDomElement& e : childElements(help.firstChildElement(QStringLiteral("controls")), QStringLiteral("control")))
        entry.controls.append({e.attribute(QStringLiteral("parent")), e.text(), e.attribute(QStringLiteral("value")),
                               e.attribute(QStringLiteral("rotation"))});
    return entry;
}

} // namespace

const KivHelpEntry::Control* KivHelpEntry::control(const QString& form, const QString& widget) const
{
    for (const Control& c : controls)
        if (c.parent == form && c.name == widget)
            return &c;
    return nullptr;
}

QString KivHelpEntry::imageFor(const QString& value) const
{
    for (const auto& [v, path] : images)
        if (v == value)
            return path;
    return {};
}

bool KivHelpDocument::parse(const QByteArray& document, QString* error, int* line, int* column)
{
    QDomDocument dom;
    QString message;
    int l = 0;
    int c = 0;
    // On a parse failure this returns before anything is cleared, so the previous entries and
    // index remain usable.
    if (!dom.setContent(document, &message, &l, &c)) {
        if (error)
            *error = message;
        if (line)
            *line = l;
        if (column)
            *column = c;
        return false;
    }
    entries.clear();
    index.clear();
    for (const QDomElement& help : childElements(dom.documentElement(), QStringLiteral("help")))
        entries.append(readEntry(help));
    // First match wins: an index entry is only made for a control no earlier entry lists.
    for (int i = 0; i < entries.size(); ++i)
        for (const KivHelpEntry::Control& ctl : std::as_const(entries[i].controls))
            index.insert(indexKey(ctl.parent, ctl.name), index.value(indexKey(ctl.parent, ctl.name), i));
    return true;
}

const KivHelpEntry* KivHelpDocument::find(const QString& form, const QString& widget) const
{
    const auto it = index.constFind(indexKey(form, widget));
    // The returned pointer points into entries and is good only until the next successful parse
    // clears the list.
    return it == index.cend() ? nullptr : &entries[*it];
}
