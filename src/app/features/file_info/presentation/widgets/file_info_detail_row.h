#pragma once

#include <QWidget>

#include "core/theme/material_icon.h"

class IconButton;
class IconView;
class QLabel;

// One row of the details card: an icon, a small label above a selectable value, and optionally
// a copy button at the end.
class FileInfoDetailRow : public QWidget {
    Q_OBJECT
public:
    FileInfoDetailRow(MaterialIcon icon, const QString& label, const QString& value,
                      QWidget* parent = nullptr);

    QString label() const;
    QString value() const;
    // Adds the copy button (its tooltip is the row's label); clicks come as copyRequested().
    IconButton* addCopyButton();

Q_SIGNALS:
    void copyRequested();

private:
    void restyle();

    IconView* m_icon;
    QLabel* m_label;
    QLabel* m_value;
};
