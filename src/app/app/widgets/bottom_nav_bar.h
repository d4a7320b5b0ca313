#pragma once

#include <QList>
#include <QToolButton>
#include <QWidget>

#include "core/theme/material_icon.h"

// The main screen's bar of four fixed tab items; the selected one is drawn in the primary colour.
class BottomNavBar : public QWidget {
    Q_OBJECT
public:
    explicit BottomNavBar(QWidget* parent = nullptr);

    void addItem(MaterialIcon icon, const QString& label);
    void setLabel(int index, const QString& label);
    void setCurrentIndex(int index);
    int currentIndex() const { return m_current; }
    QToolButton* item(int index) const { return m_items.value(index); }

Q_SIGNALS:
    void itemTapped(int index);

private:
    void restyle();

    QList<QToolButton*> m_items;
    QList<MaterialIcon> m_icons;
    int m_current = 0;
};
