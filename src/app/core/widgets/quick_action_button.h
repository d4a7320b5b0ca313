#pragma once

#include <QAbstractButton>

#include "core/theme/material_icon.h"

// A rounded tile (radius 16, the raised surface colour) with a 22 px icon above its label. The
// label takes one line, or two when it is too long for the tile (longer words in translations);
// tiles in one row take the height of the tallest. Clicking it, or Space or Enter while it has
// focus, emits clicked().
class QuickActionButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kIconSize = 22;
    static constexpr int kRadius = 16;

    QuickActionButton(MaterialIcon icon, const QString& label, QWidget* parent = nullptr);

    void setMaterialIcon(MaterialIcon icon);
    MaterialIcon materialIcon() const { return m_icon; }
    void setLabel(const QString& label) { setText(label); }
    QString label() const { return text(); }

    static constexpr int kMaxLabelLines = 2;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // Whether the whole label shows at the current width (no ellipsis).
    bool labelFits() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The lines the label needs at a tile width.
    int labelLines(int width) const;
    QFont labelFont() const;

    MaterialIcon m_icon;
};
