#pragma once

#include <QColor>
#include <QWidget>

#include "core/theme/material_icon.h"

// One Material icon painted from the font at the widget's size and device pixel ratio, optionally
// on a tinted rounded square. The owner sets the colours and sets them again when the theme
// changes.
class IconView : public QWidget {
    Q_OBJECT
public:
    explicit IconView(MaterialIcon icon, int iconSize = 24, QWidget* parent = nullptr);

    void setIcon(MaterialIcon icon);
    MaterialIcon icon() const { return m_icon; }
    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    void setIconSize(int pixels);
    int iconSize() const { return m_iconSize; }
    // A rounded square of `side` pixels behind the icon; an invalid colour removes it.
    void setBackground(const QColor& color, int side, int radius);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MaterialIcon m_icon;
    QColor m_color;
    int m_iconSize;
    QColor m_background;
    int m_side = 0;
    int m_radius = 0;
};
