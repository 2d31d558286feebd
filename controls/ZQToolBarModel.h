#pragma once
// The content of one tool-bar item.
#include <QImage>
#include <QString>

struct ZQToolBarModel {
    QImage nomalImage;   // icon while clickable
    QImage unableImage;  // icon while not clickable (optional)
    QString nomalTitle;
    QString unableTitle;  // title while not clickable (optional)
};
