#pragma once

#include <QWidget>

class QPushButton;
class QToolButton;

// Previous page, "current / total" (opens the go-to-page dialog) and next page.
class PdfPageBar : public QWidget {
    Q_OBJECT
public:
    explicit PdfPageBar(QWidget* parent = nullptr);
    void setPages(int currentPage, int totalPages);
    void render();

    QToolButton* previousButton() const { return m_previous; }
    QToolButton* nextButton() const { return m_next; }
    QPushButton* pageButton() const { return m_page; }

Q_SIGNALS:
    void previousRequested();
    void nextRequested();
    void goToPageRequested();

private:
    QToolButton* m_previous = nullptr;
    QPushButton* m_page = nullptr;
    QToolButton* m_next = nullptr;
    int m_current = 1;
    int m_total = 0;
};
