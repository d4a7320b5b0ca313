#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;

// The middle of a reader's app bar: the document's title on one line, cut with an ellipsis, or,
// while searching, a borderless search field with a hint and a clear button that shows while
// the field has text.
class ReaderSearchBar : public QWidget {
    Q_OBJECT
public:
    explicit ReaderSearchBar(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // Shows the field instead of the title.
    void setSearching(bool searching);
    // Empties the field without reporting an edit.
    void clearField();
    // Texts and icons again (language or theme change).
    void render();

    QLabel* titleLabel() const { return m_title; }
    QLineEdit* field() const { return m_field; }
    QAction* clearAction() const { return m_clear; }

Q_SIGNALS:
    // The user changed the field's text.
    void textEdited(const QString& text);
    // The clear button emptied the field.
    void cleared();
    void submitted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void elideTitle();

    QString m_titleText;
    QLabel* m_title = nullptr;
    QLineEdit* m_field = nullptr;
    QAction* m_clear = nullptr;
};
