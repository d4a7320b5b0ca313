#pragma once

#include <QAbstractButton>

#include "core/theme/material_icon.h"

// A full-width row of a bottom sheet: a 24 px icon and a label, in the surface text colour or,
// for destructive actions, in the error colour. Clicking it, or Enter or Space while it has
// focus, emits clicked().
class SheetActionRow : public QAbstractButton {
    Q_OBJECT
public:
    SheetActionRow(MaterialIcon icon, const QString& label, QWidget* parent = nullptr);

    void setDestructive(bool destructive);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    MaterialIcon m_icon;
    bool m_destructive = false;
};
