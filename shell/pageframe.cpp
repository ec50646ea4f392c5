/*
 * Lays out a page's content widget as a fixed 370×396 card. From top to bottom it holds a title
 * row with an optional orange subtitle, a 2-pixel orange rule, a stretching body widget and a
 * button row. The constructor only creates widgets and layouts parented to the content. The body,
 * its layout and the button row are handed back through public pointers for the page to fill.
 */
#include "shell/pageframe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

KivPageFrame::KivPageFrame(QWidget* content, const QString& objectName, const QString& title, const QString& subtitle)
{
    content->setObjectName(objectName);
    content->setFixedSize(370, 396);
    content->setAttribute(Qt::WA_StyledBackground);
    // The %1 object-name selector keeps the page background on the content widget itself instead
    // of every descendant; the QLabel rules match the object names given to the labels below.
    content->setStyleSheet(QStringLiteral(
        "#%1 { background-image: url(:/png/Resources/frame/page_background.PNG); }"
        "QLabel#PageTitle { color: rgb(43, 52, 64); font-size: 17px; font-weight: bold; }"
        "QLabel#PageSubtitle { color: rgb(240, 140, 0); font-size: 11px; font-weight: bold; }"
        "QGroupBox { font-weight: bold; color: rgb(43, 52, 64); border: 1px solid rgb(176, 183, 192);"
        " border-radius: 4px; margin-top: 9px; padding-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }").arg(objectName));

    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(12, 8, 12, 10);
    outer->setSpacing(6);
    auto* titleRow = new QHBoxLayout;
    auto* titleLabel = new QLabel(title, content);
    titleLabel->setObjectName(QStringLiteral("PageTitle"));
    titleRow->addWidget(titleLabel);
    titleRow->addStretch();
    // With an empty subtitle no label is created, and the title row holds only the title and the
    // stretch.
    if (!subtitle.isEmpty()) {
        auto* sub = new QLabel(subtitle, content);
        sub->setObjectName(QStringLiteral("PageSubtitle"));
        titleRow->addWidget(sub);
    }
    outer->addLayout(titleRow);
    auto* rule = new QWidget(content);
    rule->setFixedHeight(2);
    rule->setStyleSheet(QStringLiteral("background-color: rgb(240, 140, 0);"));
    outer->addWidget(rule);

    body = new QWidget(content);
    bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    // Stretch factor 1 gives the body all spare height, which keeps the title at the top and the
    // buttons at the bottom.
    outer->addWidget(body, 1);

    buttons = new QHBoxLayout;
    // This stretch comes before any button the page adds, which pushes the buttons to the right.
    buttons->addStretch();
    outer->addLayout(buttons);
}
