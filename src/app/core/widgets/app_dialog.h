#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QList>
#include <QPointer>
#include <QPushButton>

#include <functional>

#include <qcoro/qcorotask.h>

#include "core/theme/material_icon.h"

class ButtonSpinner;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class IconView;

// The application's dialog: a card (radius 16) with a title row (an optional icon on a tinted
// square), a body and a row of buttons at the bottom right. With a parent it is drawn inside the
// parent's window over a dimmed scrim (a click on the scrim cancels, unless switched off);
// without one it is an ordinary top-level dialog. Enter presses the focused button, or else the
// default button; Escape cancels, and Tab stays inside the dialog. A dialog with a destructive
// button opens with the focus on its cancel button, so Enter right away cancels.
class AppDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 320;
    static constexpr int kMaxWidth = 520;

    explicit AppDialog(QWidget* parent = nullptr);

    void setTitle(MaterialIcon icon, const QString& title);
    void setTitle(const QString& title);  // no icon
    QLabel* titleLabel() const { return m_title; }
    // Red icon square and red default button, for destructive questions.
    void setDanger(bool danger);
    bool isDanger() const { return m_danger; }

    // Where callers put the dialog's content.
    QVBoxLayout* bodyLayout() const { return m_body; }
    // A word-wrapped message in the body.
    QLabel* addMessage(const QString& text);

    // Adds a button at the end of the button row. Accept and Yes roles make a filled button,
    // DestructiveRole a filled red one, other roles a text button. With `closes`, accept-like
    // roles (Accept, Yes, Destructive) accept the dialog and Reject/No reject it; other roles
    // and `closes == false` leave the click to the caller. The first filled button is the
    // default one, and stays so whichever button was clicked or focused since.
    QPushButton* addButton(const QString& text, QDialogButtonBox::ButtonRole role,
                           bool closes = true);
    QList<QPushButton*> buttons() const { return m_buttons; }
    QPushButton* defaultButton() const { return m_default; }

    void setDismissOnScrimClick(bool dismiss) { m_dismissOnScrim = dismiss; }

    // The ending of a dialog whose `button` starts one operation. While `operation` runs the
    // dialog is busy: its buttons are disabled, `button` shows a spinner in `spinnerColor`
    // instead of its icon, and Escape and the scrim do nothing. On success the dialog, if still
    // shown, puts `successMessage` over its window and closes accepted. On failure it becomes
    // usable again and `failed` gets the error's text ("" for an unknown error). `operation`
    // and `failed` run to their end even when the dialog is gone meanwhile (its window closed),
    // so they must reach the dialog only through a guard.
    void runToEnd(QPushButton* button, const QColor& spinnerColor,
                  std::function<QCoro::Task<void>()> operation, const QString& successMessage,
                  std::function<void(const QString& failure)> failed);
    bool isBusy() const { return m_busy; }

    // Asks a yes/no question; true when the user chose `confirmLabel`.
    static bool confirm(QWidget* parent, const QString& title, const QString& message,
                        const QString& confirmLabel, const QString& cancelLabel,
                        bool danger = false);
    static bool confirm(QWidget* parent, MaterialIcon icon, const QString& title,
                        const QString& message, const QString& confirmLabel,
                        const QString& cancelLabel, bool danger = false);

public Q_SLOTS:
    // Does nothing while busy: the operation's result decides how the dialog ends.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isOverlay() const { return m_host != nullptr; }
    QCoro::Task<void> runOperation(std::function<QCoro::Task<void>()> operation, QString successMessage,
                                   std::function<void(const QString&)> failed);
    void setBusy(bool busy, QPushButton* button = nullptr, const QColor& spinnerColor = {});
    void layoutCard();
    void restyle();

    QPointer<QWidget> m_host;  // the window the dialog is drawn over
    QPointer<QWidget> m_previousFocus;
    QWidget* m_card;
    IconView* m_icon;
    QLabel* m_title;
    QVBoxLayout* m_body;
    QHBoxLayout* m_buttonRow;
    QList<QPushButton*> m_buttons;
    QPointer<QPushButton> m_default;
    QPointer<QPushButton> m_cancel;  // the first Reject/No button
    bool m_destructive = false;      // has a DestructiveRole button
    bool m_danger = false;
    bool m_dismissOnScrim = true;
    bool m_busy = false;
    QList<QPointer<QPushButton>> m_disabledWhileBusy;
    QPointer<ButtonSpinner> m_spinner;
};
