#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "core/theme/material_icon.h"

class QLabel;
class IconView;
class QGraphicsOpacityEffect;
class QVariantAnimation;

// A floating message card over the bottom of a window (above the visible widgets with
// role="bottomBar" or role="floatingButton"). It takes no focus and covers only its own card; a
// click on it dismisses it. It never hides the controls of an open sheet or dialog: it goes
// above them, or where there is no room, lets clicks through to them. Made by SnackbarService.
class Snackbar : public QWidget {
    Q_OBJECT
public:
    enum class Kind { info, success, error };

    Snackbar(QWidget* window, Kind kind, const QString& message);

    Kind kind() const { return m_kind; }
    QString message() const;
    bool isDismissing() const { return m_dismissing; }

    // Shows the card and dismisses it after `durationMs`.
    void start(int durationMs);
    // Fades out, then deletes itself.
    void dismiss();
    // Hides and deletes at once, for a snack bar that a new one replaces.
    void discard();

    // Places the window's snack bar again; for a floating button, sheet or dialog that came,
    // went or moved.
    static void relayoutIn(QWidget* window);
    // Marks `area` (a sheet's panel, a dialog's card) as controls that messages keep clear of
    // while it is visible.
    static void keepClearOf(QWidget* area);
    // Whether clicks on the card go through to what lies under it.
    bool passesClicksThrough() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reposition();
    void restyle();

    QPointer<QWidget> m_window;
    Kind m_kind;
    IconView* m_icon;
    QLabel* m_message;
    QTimer m_timer;
    QGraphicsOpacityEffect* m_effect;
    QVariantAnimation* m_fade;
    bool m_dismissing = false;
};
