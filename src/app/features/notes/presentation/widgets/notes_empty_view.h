#pragma once

#include <QWidget>

#include "core/theme/material_icon.h"

class IconView;
class PrimaryButton;
class QLabel;

// What a notes list shows when it has nothing: a large icon, a line of text and, when given an
// action, a button under it. Centred.
class NotesEmptyView : public QWidget {
    Q_OBJECT
public:
    explicit NotesEmptyView(MaterialIcon icon, QWidget* parent = nullptr);

    void setText(const QString& text);
    QLabel* textLabel() const { return m_text; }
    // Adds the button (once); later calls only change its label.
    PrimaryButton* setAction(MaterialIcon icon, const QString& label);
    PrimaryButton* actionButton() const { return m_button; }

private:
    void restyle();

    IconView* m_icon;
    QLabel* m_text;
    PrimaryButton* m_button = nullptr;
};
