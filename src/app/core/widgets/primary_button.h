#pragma once

#include <QPushButton>
#include <functional>
#include <optional>

#include "core/theme/material_icon.h"

// The shared filled button. It runs its action when clicked and is disabled while it has none,
// so a caller that only connects clicked() must give it an action (or enable it) as well.
// Compact: padding 16 x 8, radius 8, 14 px semi-bold, no fixed height. Otherwise the theme's
// button style; full width spans the available width and, unless compact, is 56 px high.
class PrimaryButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr int kFullWidthHeight = 56;

    explicit PrimaryButton(const QString& label, QWidget* parent = nullptr);
    PrimaryButton(const QString& label, std::function<void()> action, QWidget* parent = nullptr);

    void setAction(std::function<void()> action);
    bool hasAction() const { return static_cast<bool>(m_action); }

    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }
    void setFullWidth(bool fullWidth);
    bool isFullWidth() const { return m_fullWidth; }

    // An icon before the label, drawn in the text colour of the current theme.
    void setLeadingIcon(std::optional<MaterialIcon> icon);

protected:
    bool event(QEvent* event) override;

private:
    void applySize();
    void refreshIcon();

    std::function<void()> m_action;
    std::optional<MaterialIcon> m_icon;
    bool m_compact = false;
    bool m_fullWidth = false;
};
