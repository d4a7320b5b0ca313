#pragma once

#include <QList>
#include <QWidget>

#include "core/documents/sort_type.h"

class AllDocumentsCubit;
class BottomSheet;
class QAbstractButton;

// The sort sheet of the all-documents list: a "Filters" header and one row per order, the order
// in force bold in the primary colour with a check mark. Choosing a row sorts and closes the
// sheet. The cubit must outlive the sheet (it is the app-wide one).
class DocumentFilterBottomSheet : public QWidget {
    Q_OBJECT
public:
    // Opens the sheet over `context`'s window.
    static BottomSheet* show(QWidget* context, AllDocumentsCubit& cubit);

    explicit DocumentFilterBottomSheet(AllDocumentsCubit& cubit, QWidget* parent = nullptr);

    // The rows in sheet order; each is checkable and checked for the order in force.
    QList<QAbstractButton*> rows() const { return m_rows; }

private:
    void choose(SortType sortType);

    AllDocumentsCubit& m_cubit;
    QList<QAbstractButton*> m_rows;
};
