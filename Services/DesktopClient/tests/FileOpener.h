#pragma once

#include <QObject>
#include <QUrl>
#include <vector>

/// Takes the place of the desktop's file opener.
class FileOpener : public QObject {
    Q_OBJECT

public:
    std::vector<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened.push_back(url); }
};
