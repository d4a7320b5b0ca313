#pragma once

#include <QAbstractButton>

#include "core/theme/material_icon.h"

// A rounded tile (radius 16, the raised surface colour) with a 22 px icon above a one-line label.
// Clicking it, or Space or Enter while it has focus, emits clicked().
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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    MaterialIcon m_icon;
};
