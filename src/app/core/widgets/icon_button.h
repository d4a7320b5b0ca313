#pragma once

#include <QToolButton>

#include "core/theme/material_icon.h"

// A round, flat button showing one Material icon in a colour of the current theme; it follows
// theme changes by itself. Reached by Tab, not by a click, so a click leaves no focus mark.
class IconButton : public QToolButton {
    Q_OBJECT
public:
    enum class Tone { onSurface, primary, muted, error };

    static constexpr int kSide = 40;
    static constexpr int kIconSize = 24;

    explicit IconButton(MaterialIcon icon, QWidget* parent = nullptr);

    void setMaterialIcon(MaterialIcon icon);
    MaterialIcon materialIcon() const { return m_icon; }
    void setTone(Tone tone);
    Tone tone() const { return m_tone; }

private:
    void refreshIcon();

    MaterialIcon m_icon;
    Tone m_tone = Tone::onSurface;
};
