#pragma once

#include <QAbstractButton>

#include "core/theme/material_icon.h"

// A 56 px button in the primary colour with a soft shadow, floating over a page's content: round
// with its icon alone, or a rounded bar with the icon and a label once setLabel() gave one.
// Follows theme changes by itself; Tab reaches it, a click leaves no focus mark. Snack bars keep
// clear of it.
class FloatingActionButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kDiameter = 56;  // also the height of the labelled bar
    static constexpr int kShadow = 6;     // room around the body for the shadow
    static constexpr int kIconSize = 24;
    static constexpr int kMargin = 16;    // from the body to the edges of the area it floats over

    explicit FloatingActionButton(MaterialIcon icon, QWidget* parent = nullptr);

    void setMaterialIcon(MaterialIcon icon);
    MaterialIcon materialIcon() const { return m_icon; }
    // An empty label makes it round again.
    void setLabel(const QString& label);
    // Puts the body kMargin from the bottom-right corner of the parent, and `above` higher still
    // (for a second button over the first).
    void placeInCorner(int above = 0);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    MaterialIcon m_icon;
    bool m_hovered = false;
};
