#include "features/file_info/presentation/widgets/file_info_header_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/document_views/document_type_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/utils/formatters.h"

namespace {

constexpr int kCircle = 84;
constexpr int kIconSize = 42;

// The type icon on a circle tinted with the type's colour.
class TypeBadge : public QWidget {
public:
    TypeBadge(DocumentType type, QWidget* parent) : QWidget(parent), m_type(type) {
        setFixedSize(kCircle, kCircle);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QColor color = DocumentTypeStyle::color(m_type);
        QColor tint = color;
        tint.setAlphaF(0.12);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawEllipse(rect());
        const qreal inset = (kCircle - kIconSize) / 2.0;
        IconFont::paint(&painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                        DocumentTypeStyle::icon(m_type), color);
    }

private:
    DocumentType m_type;
};

}  // namespace

FileInfoHeaderCard::FileInfoHeaderCard(const FileInfoEntity& info, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("fileInfoHeaderCard"));
    setProperty("role", QStringLiteral("card"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 24, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(new TypeBadge(info.type, this), 0, Qt::AlignHCenter);

    auto* name = new QLabel(info.name, this);
    name->setObjectName(QStringLiteral("fileInfoName"));
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    QFont bold = name->font();
    bold.setPixelSize(18);
    bold.setBold(true);
    name->setFont(bold);
    layout->addWidget(name);

    const QString extension = QString(info.extension).remove(u'.').toUpper();
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    chips->addStretch();
    const std::pair<const char*, QString> texts[] = {
        {"fileInfoExtensionChip", extension.isEmpty() ? QStringLiteral("FILE") : extension},
        {"fileInfoSizeChip", Formatters::formatBytes(info.size)},
    };
    for (const auto& [objectName, text] : texts) {
        auto* chip = new QLabel(text, this);
        chip->setObjectName(QString::fromLatin1(objectName));
        chip->setTextFormat(Qt::PlainText);
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    chips->addStretch();
    layout->addLayout(chips);

    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &FileInfoHeaderCard::restyle);
    restyle();
}

void FileInfoHeaderCard::restyle() {
    const ThemeColors& colors = AppTheme::colors();
    QColor tint = colors.primary;
    tint.setAlphaF(0.15);
    const QString style = QStringLiteral(
                              "QLabel { background: %1; color: %2; border-radius: 8px; "
                              "padding: 4px 10px; font-size: 12px; font-weight: 600; }")
                              .arg(AppTheme::css(tint), AppTheme::css(colors.onSurface));
    for (QLabel* chip : m_chips) {
        chip->setStyleSheet(style);
    }
}
