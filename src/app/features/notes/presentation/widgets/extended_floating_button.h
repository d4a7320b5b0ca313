#pragma once

#include <QAbstractButton>

#include "core/theme/material_icon.h"

// A floating button with an icon and a label, 56 px high with radius 16 in the primary colour
// and a soft shadow. Follows theme changes; Tab reaches it.
class ExtendedFloatingButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kHeight = 56;
    static constexpr int kShadow = 6;  // room around the body for the shadow

    ExtendedFloatingButton(MaterialIcon icon, const QString& label, QWidget* parent = nullptr);

    void setLabel(const QString& label);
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
