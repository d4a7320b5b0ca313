#include "core/theme/app_style_sheet.h"

#include <QHash>
#include <QRegularExpression>

#include "core/theme/app_theme.h"
#include "core/theme/theme_images.h"

namespace {

// @name stands for a colour of the theme (see tokens()).
const char* const kTemplate = R"QSS(
QToolTip { background: @card; color: @onSurface; border: 1px solid @outline; border-radius: 6px;
    padding: 4px 8px; font-size: 12px; }

QLabel[role="title"] { font-size: 20px; font-weight: 700; color: @onSurface; }
QLabel[role="sectionHeader"] { font-size: 14px; font-weight: 600; color: @accentText; }
QLabel[role="muted"] { color: @muted; }
QLabel[role="caption"] { font-size: 12px; color: @muted; }
QLabel[role="errorText"] { font-size: 12px; color: @error; }

*[role="page"] { background: @page; }
*[role="card"] { background: @card; border: 1px solid @outline; border-radius: 16px; }
*[role="bottomBar"] { background: @bottomBar; border: none; border-top: 1px solid @outline; }
QFrame[role="divider"] { background: @outline; border: none; min-height: 1px; max-height: 1px; }

QPushButton { background: @primary; color: @onPrimary; border: 2px solid transparent;
    border-radius: 12px; padding: 8px 22px; font-size: 14px; font-weight: 600; }
QPushButton:hover { background: @primaryHover; }
QPushButton:pressed { background: @primaryPressed; }
QPushButton[keyboardFocus="true"] { border-color: @focusRing; }
QPushButton:disabled { background: @disabledFill; color: @disabled; }
QPushButton[compact="true"] { padding: 6px 14px; border-radius: 8px; font-size: 14px;
    font-weight: 600; }
QPushButton[variant="text"] { background: transparent; color: @accentText; }
QPushButton[variant="text"]:hover { background: @primaryTint; }
QPushButton[variant="text"]:pressed { background: @primaryTintStrong; }
QPushButton[variant="outlined"] { background: transparent; color: @accentText;
    border: 1px solid @outline; padding: 9px 23px; }
QPushButton[variant="outlined"]:hover { background: @primaryTint; }
QPushButton[variant="outlined"][keyboardFocus="true"] { border: 2px solid @primary;
    padding: 8px 22px; }
QPushButton[variant="tonal"] { background: @primaryTint; color: @onSurface; }
QPushButton[variant="tonal"]:hover { background: @primaryTintStrong; }
QPushButton[variant="danger"] { background: @error; color: @white; }
QPushButton[variant="danger"]:hover { background: @errorHover; }
QPushButton[variant="dangerText"] { background: transparent; color: @error; }
QPushButton[variant="dangerText"]:hover { background: @errorTint; }
QPushButton[variant="text"]:disabled, QPushButton[variant="outlined"]:disabled,
QPushButton[variant="dangerText"]:disabled { background: transparent; color: @disabled; }

*[role="chip"] { background: @chip; color: @onSurface; border: 1px solid @outline;
    border-radius: 8px; padding: 6px 12px; font-size: 13px; font-weight: 500; }
*[role="chip"]:hover { background: @hover; }
*[role="chip"]:checked { background: @primaryTintStrong; border-color: @primary; }

QToolButton[role="iconButton"] { background: transparent; border: none; border-radius: 20px;
    padding: 8px; }
QToolButton[role="iconButton"]:hover { background: @hover; }
QToolButton[role="iconButton"]:pressed { background: @pressed; }
QToolButton[role="iconButton"][keyboardFocus="true"] { background: @pressed; }
QToolButton[role="iconButton"]:checked { background: @primaryTint; }

QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox, QComboBox { background: @input;
    color: @onSurface; border: 1px solid @outline; border-radius: 12px; padding: 10px 12px;
    selection-background-color: @selection; selection-color: @onSurface; }
QTextEdit, QPlainTextEdit { padding: 6px 8px; }
QLineEdit:focus, QAbstractSpinBox:focus, QComboBox:focus { border: 2px solid @primary;
    padding: 9px 11px; }
QTextEdit:focus, QPlainTextEdit:focus { border: 2px solid @primary; padding: 5px 7px; }
QLineEdit[role="bare"], QLineEdit[role="bare"]:focus { background: transparent; border: none;
    padding: 4px 0px; }
QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled, QComboBox:disabled {
    color: @disabled; }
QComboBox { padding-right: 32px; }
QComboBox::drop-down { border: none; width: 32px; }
QComboBox::down-arrow { image: url(%ARROW%); width: 20px; height: 20px; }
QComboBox:focus { padding-right: 31px; }
QComboBox QAbstractItemView { background: @card; color: @onSurface; border: 1px solid @outline;
    selection-background-color: @primaryTint; selection-color: @onSurface; outline: 0; }

QMenu { background: @card; color: @onSurface; border: 1px solid @outline; border-radius: 8px;
    padding: 6px; }
QMenu::item { padding: 8px 20px; border-radius: 6px; }
QMenu::item:selected { background: @primaryTint; }
QMenu::item:disabled { color: @disabled; }
QMenu::separator { height: 1px; background: @outline; margin: 4px 8px; }

QScrollArea { background: transparent; border: none; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle:vertical { background: @scrollHandle; border-radius: 3px; min-height: 32px;
    margin: 0 1px; }
QScrollBar::handle:horizontal { background: @scrollHandle; border-radius: 3px; min-width: 32px;
    margin: 1px 0; }
QScrollBar::handle:hover { background: @scrollHandleHover; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }

QProgressBar { background: @primaryTint; border: none; border-radius: 2px; max-height: 4px;
    text-align: center; color: transparent; }
QProgressBar::chunk { background: @primary; border-radius: 2px; }
QSlider::groove:horizontal { background: @primaryTintStrong; height: 4px; border-radius: 2px; }
QSlider::sub-page:horizontal { background: @primary; border-radius: 2px; }
QSlider::handle:horizontal { background: @primary; width: 16px; height: 16px;
    margin: -6px 0; border-radius: 8px; }
QCheckBox, QRadioButton { color: @onSurface; spacing: 8px; }
)QSS";

QColor withAlphaF(const QColor& color, qreal opacity) {
    QColor result = color;
    result.setAlphaF(opacity);
    return result;
}

QHash<QString, QColor> tokens(const ThemeColors& c) {
    return {
        {QStringLiteral("primary"), c.primary},
        {QStringLiteral("onPrimary"), c.onPrimary},
        {QStringLiteral("accentText"), c.accentText},
        {QStringLiteral("page"), c.page},
        {QStringLiteral("onSurface"), c.onSurface},
        {QStringLiteral("outline"), c.outline},
        {QStringLiteral("card"), c.card},
        {QStringLiteral("input"), c.input},
        {QStringLiteral("chip"), c.chip},
        {QStringLiteral("bottomBar"), c.bottomBar},
        {QStringLiteral("muted"), c.textMuted},
        {QStringLiteral("disabled"), c.disabled},
        {QStringLiteral("error"), c.error},
        {QStringLiteral("white"), QColor(Qt::white)},
        {QStringLiteral("primaryHover"), c.primary.darker(106)},
        {QStringLiteral("primaryPressed"), c.primary.darker(115)},
        {QStringLiteral("primaryTint"), withAlphaF(c.primary, 0.15)},
        {QStringLiteral("primaryTintStrong"), withAlphaF(c.primary, 0.28)},
        {QStringLiteral("focusRing"), withAlphaF(c.onSurface, 0.45)},
        {QStringLiteral("hover"), withAlphaF(c.onSurface, 0.06)},
        {QStringLiteral("pressed"), withAlphaF(c.onSurface, 0.12)},
        {QStringLiteral("disabledFill"), withAlphaF(c.onSurface, 0.12)},
        {QStringLiteral("errorHover"), c.error.darker(110)},
        {QStringLiteral("errorTint"), withAlphaF(c.error, 0.12)},
        {QStringLiteral("selection"), withAlphaF(c.primary, 0.4)},
        {QStringLiteral("scrollHandle"), withAlphaF(c.onSurface, 0.25)},
        {QStringLiteral("scrollHandleHover"), withAlphaF(c.onSurface, 0.4)},
    };
}

}  // namespace

QString AppStyleSheet::build(const ThemeColors& colors) {
    const QHash<QString, QColor> values = tokens(colors);
    static const QRegularExpression token(QStringLiteral("@(\\w+)"));
    const QString source = QString::fromLatin1(kTemplate);
    QString result;
    result.reserve(source.size() + source.size() / 2);
    qsizetype last = 0;
    for (auto it = token.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(source).mid(last, match.capturedStart() - last);
        // An unknown name is a typo in the template: fail loudly in debug builds.
        Q_ASSERT(values.contains(match.captured(1)));
        result += AppTheme::css(values.value(match.captured(1)));
        last = match.capturedEnd();
    }
    result += QStringView(source).mid(last);
    result.replace(QStringLiteral("%ARROW%"),
                   ThemeImages::glyphFile(MaterialIcon::expandMore, colors.textMuted, 20));
    return result;
}
