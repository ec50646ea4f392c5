/*
 * Builds a read-only dialog that lists the controller's error numbers beside their names in a
 * three-column table, with an empty solution column and a Cancel button. Every text is translated
 * through the ErrorCodeForm context declared here. The row names are marked with that same
 * context, so the translation tools collect them and tr() finds them at display time.
 */
#include "check/formerrorcode.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The list's texts live in the context named after its form, the one its translations are keyed to.
class ErrorCodeForm
{
    Q_DECLARE_TR_FUNCTIONS(ErrorCodeForm)
};

KivFormErrorCode::KivFormErrorCode(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ErrorCodeForm"));
    setWindowTitle(ErrorCodeForm::tr("Error Code List"));
    resize(436, 488);

    // One row per entry, in this order; the names stay untranslated here and are looked up through
    // tr() when the rows are filled.
    static const QList<QPair<int, const char*>> rows{
        {1, QT_TRANSLATE_NOOP("ErrorCodeForm", "SDERROR")},       {2, QT_TRANSLATE_NOOP("ErrorCodeForm", "EEPROMERROR")},
        {3, QT_TRANSLATE_NOOP("ErrorCodeForm", "CFGERROR")},      {4, QT_TRANSLATE_NOOP("ErrorCodeForm", "VOLTAGE_ERROR")},
        {6, QT_TRANSLATE_NOOP("ErrorCodeForm", "VOLTAGE_ERROR1")}, {7, QT_TRANSLATE_NOOP("ErrorCodeForm", "IMU_OVER")},
        {8, QT_TRANSLATE_NOOP("ErrorCodeForm", "CFGERRORA")},     {9, QT_TRANSLATE_NOOP("ErrorCodeForm", "CFGERRORB")},
        {10, QT_TRANSLATE_NOOP("ErrorCodeForm", "CFGWRITEERROR")}};

    // The row count comes from the list, so adding an entry to it needs no other change to the
    // table.
    m_list = new QTableWidget(int(rows.size()), 3, this);
    m_list->setObjectName(QStringLiteral("ErrorCodeList"));
    m_list->setHorizontalHeaderLabels({ErrorCodeForm::tr("Error Code"), ErrorCodeForm::tr("Error Name"), ErrorCodeForm::tr("Solution")});
    // No edit trigger opens an editor, so the cells, including the empty solution column, stay
    // read-only.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < rows.size(); ++r) {
        m_list->setItem(r, 0, new QTableWidgetItem(QString::number(rows[r].first)));
        m_list->setItem(r, 1, new QTableWidgetItem(ErrorCodeForm::tr(rows[r].second)));
        m_list->setItem(r, 2, new QTableWidgetItem(QString()));
    }
    // The names are whole identifiers: cut off, two of them read alike.
    m_list->resizeColumnToContents(1);
    auto* cancel = new QPushButton(ErrorCodeForm::tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // Cancel closes the dialog with the Rejected result.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(cancel, 0, Qt::AlignRight);
}
