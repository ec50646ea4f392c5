#pragma once

#include <QString>

class QWidget;
class QVBoxLayout;
class QHBoxLayout;

// The common layout of a page: a title strip, the page's content form in the middle and its
// buttons along the bottom. Built on the page's content widget.
struct KivPageFrame
{
    KivPageFrame(QWidget* content, const QString& objectName, const QString& title, const QString& subtitle = {});

    QWidget* body;         // where the content form goes
    QVBoxLayout* bodyLayout;
    QHBoxLayout* buttons;  // where the page's buttons go, right-aligned
};
