#pragma once

#include <QWidget>

class AppBar;
class QScrollArea;
class QVBoxLayout;

// The frame of a simple page: an app bar with a back button, then the body. By default the
// body is a frameless scroll area that scrolls vertically only, holding a column the page fills
// (columnLayout()); a page whose body switches between states gives its own with setBody().
// Widgets added with addFooter() stay under the body. The page decides where back goes.
class PageScaffold : public QWidget {
    Q_OBJECT
public:
    explicit PageScaffold(QWidget* parent = nullptr);
    // A new scaffold filling all of `page`, whose back button goes back in the router.
    static PageScaffold* fill(QWidget* page);

    // A frameless, vertically scrolling area that sizes its widget to its width.
    static QScrollArea* createScrollArea(QWidget* parent);

    AppBar* bar() const { return m_bar; }
    // None once setBody() replaced it.
    QScrollArea* scrollArea() const { return m_scroll; }
    QWidget* column() const { return m_column; }
    // The column's layout, without margins until the page sets them.
    QVBoxLayout* columnLayout() const { return m_columnLayout; }

    // Puts `body` in place of the scroll area (the scaffold owns it).
    void setBody(QWidget* body);
    void addFooter(QWidget* footer);

Q_SIGNALS:
    void backRequested();

private:
    QVBoxLayout* m_layout;
    AppBar* m_bar;
    QWidget* m_body;
    QScrollArea* m_scroll;
    QWidget* m_column;
    QVBoxLayout* m_columnLayout;
};
