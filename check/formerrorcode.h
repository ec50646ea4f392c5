#pragma once

#include <QDialog>

class QTableWidget;

// The list that explains the error number the status bar shows.
class KivFormErrorCode : public QDialog
{
    Q_OBJECT

public:
    explicit KivFormErrorCode(QWidget* parent = nullptr);
    QTableWidget* list() const { return m_list; }

private:
    QTableWidget* m_list;
};
