#pragma once

#include <QPointer>
#include <QWidget>

class AppBar;
class QLineEdit;
class QPushButton;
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
    // The "Names" / "Contents" switch beside the field, shown only when the library's text can
    // be searched. The owner keeps the mode; the bar shows it.
    void setContentSearchAvailable(bool available);
    void setContentMode(bool contents);
    bool isContentMode() const { return m_contentMode; }
    QPushButton* namesButton() const { return m_namesButton; }
    QPushButton* contentsButton() const { return m_contentsButton; }
    AppBar* appBar() const { return m_bar; }
    void retranslate();

Q_SIGNALS:
    // The magnifier or the close button.
    void searchToggleRequested();
    void queryChanged(const QString& query);
    void openUrlRequested();
    void pinnedRequested();
    // The user chose "Names" (false) or "Contents" (true).
    void contentModeRequested(bool contents);

private:
    QWidget* buildModeSwitch(QWidget* parent);
    void applyModeSwitch();
    void applyTheme();

    AppBar* m_bar;
    bool m_contentSearchAvailable = false;
    bool m_contentMode = false;
    QPointer<QWidget> m_modeSwitch;
    QPointer<QPushButton> m_namesButton;
    QPointer<QPushButton> m_contentsButton;
    QPointer<QLineEdit> m_searchField;
    QPointer<QToolButton> m_searchAction;
    QPointer<QToolButton> m_openUrlAction;
    QPointer<QToolButton> m_pinnedAction;
    QPointer<QToolButton> m_closeAction;
};
