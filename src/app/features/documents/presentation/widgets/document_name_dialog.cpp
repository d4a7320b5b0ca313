#include "features/documents/presentation/widgets/document_name_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/snackbar_service.h"
#include "features/documents/data/services/document_file_resolver.h"
#include "features/documents/data/services/document_name_rules.h"
#include "features/documents/domain/errors/document_exception.h"
#include "l10n/app_localizations.h"

namespace {

constexpr int kSuffixGap = 12;
constexpr int kButtonIconSize = 18;

// The extension after the text, inside the field at its right edge.
void placeSuffix(QLineEdit* field, QLabel* suffix) {
    if (!suffix->isVisible()) {
        field->setTextMargins(0, 0, 0, 0);
        return;
    }
    const QSize hint = suffix->sizeHint();
    const QRect area = field->contentsRect();
    suffix->setGeometry(area.right() - hint.width() - kSuffixGap,
                        area.top() + (area.height() - hint.height()) / 2, hint.width(),
                        hint.height());
    field->setTextMargins(0, 0, hint.width() + kSuffixGap, 0);
}

// Keeps the suffix at the field's right edge whatever its size.
class SuffixKeeper : public QObject {
public:
    SuffixKeeper(QLineEdit* field, QLabel* suffix)
        : QObject(field), m_field(field), m_suffix(suffix) {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_field &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
             event->type() == QEvent::StyleChange)) {
            placeSuffix(m_field, m_suffix);
        }
        return false;
    }

private:
    QLineEdit* m_field;
    QLabel* m_suffix;
};

}  // namespace

DocumentNameDialog::DocumentNameDialog(QWidget* context, DocumentEntity document, Mode mode)
    : AppDialog(context), m_document(std::move(document)), m_mode(std::move(mode)) {
    setObjectName(QStringLiteral("documentNameDialog"));
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    const AppLocalizations& l10n = AppLocalizations::of();
    setTitle(m_mode.icon, m_mode.title);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("documentNameField"));
    m_field->setText(m_mode.initialText);
    m_field->setMinimumWidth(300);
    m_suffix = new QLabel(m_field);
    m_suffix->setObjectName(QStringLiteral("documentNameSuffix"));
    m_suffix->setProperty("role", QStringLiteral("muted"));
    m_suffix->setText(QStringLiteral(".") + m_document.extension);
    m_suffix->setVisible(!m_document.extension.isEmpty());
    new SuffixKeeper(m_field, m_suffix);
    bodyLayout()->addWidget(m_field);

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("documentNameError"));
    m_error->setProperty("role", QStringLiteral("errorText"));
    m_error->setWordWrap(true);
    m_error->hide();
    bodyLayout()->addWidget(m_error);
    connect(m_field, &QLineEdit::textChanged, this, [this] { setError({}); });

    m_cancel = addButton(l10n.cancel(), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("documentNameCancel"));
    // The default button, so Enter in the field submits too.
    m_submit = addButton(m_mode.submitLabel, QDialogButtonBox::AcceptRole, false);
    m_submit->setObjectName(QStringLiteral("documentNameSubmit"));
    m_submit->setIconSize(QSize(kButtonIconSize, kButtonIconSize));
    const auto refreshIcon = [this] {
        if (!isBusy()) {
            m_submit->setIcon(
                IconFont::icon(MaterialIcon::check, AppTheme::colors().onPrimary, kButtonIconSize));
        }
    };
    refreshIcon();
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, refreshIcon);
    connect(m_submit, &QPushButton::clicked, this, &DocumentNameDialog::submit);
}

QString DocumentNameDialog::nameWithoutExtension(const DocumentEntity& document) {
    if (document.extension.isEmpty()) {
        return document.name;
    }
    const QString suffix = QStringLiteral(".") + document.extension;
    if (document.name.endsWith(suffix, Qt::CaseInsensitive) &&
        document.name.size() > suffix.size()) {
        return document.name.left(document.name.size() - suffix.size());
    }
    const qsizetype dot = document.name.lastIndexOf(u'.');
    return dot > 0 ? document.name.left(dot) : document.name;
}

QString DocumentNameDialog::errorTextFor(const QString& failure, const QString& fallback) {
    const AppLocalizations& l10n = AppLocalizations::of();
    if (failure.contains(QLatin1String(DocumentException::kEmptyName))) {
        return l10n.errorEmptyFileName();
    }
    if (failure.contains(QLatin1String(DocumentException::kInvalidChars))) {
        return l10n.errorInvalidFileName();
    }
    if (failure.contains(QLatin1String(DocumentException::kDuplicateName))) {
        return l10n.errorDuplicateFileName();
    }
    return fallback;
}

QString DocumentNameDialog::errorText() const {
    return m_error->isHidden() ? QString() : m_error->text();
}

QString DocumentNameDialog::precheck(const QString& name) const {
    const AppLocalizations& l10n = AppLocalizations::of();
    if (name.isEmpty()) {
        return l10n.errorEmptyFileName();
    }
    if (DocumentNameRules::hasForbiddenCharacter(name)) {
        return l10n.errorInvalidFileName();
    }
    const QString fullName = DocumentNameRules::withExtension(name, m_document.extension);
    const QString target = QDir(QFileInfo(m_document.path).path()).filePath(fullName);
    const bool mayExist = !m_mode.sourceIsDuplicate && target == m_document.path;
    if (!mayExist && DocumentFileResolver::entryExists(target)) {
        return l10n.errorDuplicateFileName();
    }
    return {};
}

void DocumentNameDialog::submit() {
    if (isBusy()) {
        return;
    }
    const QString name = m_field->text().trimmed();
    const QString problem = precheck(name);
    if (!problem.isEmpty()) {
        setError(problem);
        return;
    }
    setError({});
    QPointer<DocumentNameDialog> self(this);
    runToEnd(
        m_submit, AppTheme::colors().primary,
        [old = m_document, name, operation = m_mode.operation,
         publish = m_mode.publish]() -> QCoro::Task<void> {
            const DocumentEntity result = co_await operation(old, name);
            if (publish) {
                publish(old, result);
            }
        },
        m_mode.successMessage,
        [self, fallback = m_mode.fallbackError](const QString& failure) {
            if (self) self->setError(errorTextFor(failure, fallback));
        });
}

void DocumentNameDialog::setError(const QString& text) {
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}
