#pragma once

#include <QPointer>
#include <QWidget>

class AppBar;
class QLineEdit;
class QToolButton;

// The all-documents title bar. Normally the bold title with three actions (search, open from
// URL, pinned documents); in search mode a borderless search field in the title's place and a
// close button. The owner switches the mode from its state; the bar only reports what the user
// asked for.
class DocumentSearchBar : public QWidget {
    Q_OBJECT
public:
    explicit DocumentSearchBar(QWidget* parent = nullptr);

    // Rebuilds the bar for the mode; a new search field starts with `query`. `focus` puts the
    // keyboard in the new field.
    void setSearching(bool searching, const QString& query, bool focus);
    // The search field in search mode, else nullptr.
    QLineEdit* searchField() const;
    AppBar* appBar() const { return m_bar; }
    void retranslate();

Q_SIGNALS:
    // The magnifier or the close button.
    void searchToggleRequested();
    void queryChanged(const QString& query);
    void openUrlRequested();
    void pinnedRequested();

private:
    AppBar* m_bar;
    QPointer<QLineEdit> m_searchField;
    QPointer<QToolButton> m_searchAction;
    QPointer<QToolButton> m_openUrlAction;
    QPointer<QToolButton> m_pinnedAction;
    QPointer<QToolButton> m_closeAction;
};
