/*
 * Builds a fixed 85×62 menu tile on the animation widget's content form. A grid holds a narrow
 * flag label and a picture button in the top row, and a caption strip across the bottom row. The
 * highlight state is kept only in the flag label's pixmap: highlight loads the flag picture,
 * unhighlight clears it, and isHighlighted reads it back, so no separate flag field can fall out
 * of step.
 */
#include "shell/formmenubutton.h"

#include "shell/pushbutton.h"

#include <QGridLayout>
#include <QLabel>

KivFormMenuButton::KivFormMenuButton(const QString& caption, const QPixmap& pixmap) : KivAnimationWidget(nullptr)
{
    QWidget* form = content();
    form->setObjectName(QStringLiteral("DMB_BACKGROUND"));
    form->setWindowTitle(QStringLiteral("Form"));
    form->setFixedSize(85, 62);
    form->setAttribute(Qt::WA_StyledBackground);
    form->setStyleSheet(QStringLiteral("#DMB_BACKGROUND { background-image: url(:/png/Resources/frame/menuBtn_background.png); }"));

    m_flag = new QLabel(form);
    m_flag->setObjectName(QStringLiteral("Label_Flag"));
    m_flag->setFixedWidth(6);
    m_button = new KivPushButton(form);
    m_button->setObjectName(QStringLiteral("DPB_BUTTON"));
    m_button->setPictures(pixmap, pixmap, pixmap, pixmap, pixmap);
    // An empty pixmap, such as one whose path did not load, would size the button 0×0; 44×34 keeps
    // it visible and clickable.
    m_button->setFixedSize(pixmap.size().isEmpty() ? QSize(44, 34) : pixmap.size());
    m_button->setCursor(Qt::PointingHandCursor);
    m_caption = new QLabel(caption, form);
    m_caption->setObjectName(QStringLiteral("Label_Caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFixedHeight(16);
    m_caption->setStyleSheet(QStringLiteral("background-image: url(:/png/Resources/frame/menuBtn_caption_background.png);"
                                            " color: rgb(236, 238, 241); font-size: 10px;"));

    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setSpacing(2);
    grid->addWidget(m_flag, 0, 0, Qt::AlignLeft);
    grid->addWidget(m_button, 0, 1, Qt::AlignCenter);
    // This 6-pixel spacer in column 2 balances the 6-pixel flag in column 0, so the button in
    // column 1 stays centred over the caption that spans all three columns.
    grid->addItem(new QSpacerItem(6, 1), 0, 2);
    grid->addWidget(m_caption, 1, 0, 1, 3);
    embed();
}

void KivFormMenuButton::highlight()
{
    m_flag->setPixmap(QPixmap(QStringLiteral(":/png/Resources/frame/Menu_highlight_flag.png")));
}

void KivFormMenuButton::unhighlight()
{
    m_flag->clear();
}

bool KivFormMenuButton::isHighlighted() const
{
    // This is true only while the flag holds a non-null picture, so a highlight resource that
    // fails to load reports as not highlighted.
    return !m_flag->pixmap().isNull();
}

QString KivFormMenuButton::caption() const
{
    return m_caption->text();
}
