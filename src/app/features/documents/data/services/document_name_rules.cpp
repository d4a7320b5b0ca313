#include "features/documents/data/services/document_name_rules.h"

#include "features/documents/domain/errors/document_exception.h"

namespace {
constexpr char16_t kForbidden[] = u"\\/:*?\"<>|";
}

QString DocumentNameRules::checkedName(const QString& newName) {
    const QString name = newName.trimmed();
    if (name.isEmpty()) {
        throw DocumentException(DocumentException::Kind::Format, DocumentException::kEmptyName);
    }
    if (hasForbiddenCharacter(name)) {
        throw DocumentException(DocumentException::Kind::Format, DocumentException::kInvalidChars);
    }
    return name;
}

bool DocumentNameRules::hasForbiddenCharacter(const QString& name) {
    for (const QChar c : name) {
        if (c.unicode() == 0 || QStringView(kForbidden).contains(c)) {
            return true;
        }
    }
    return false;
}

QString DocumentNameRules::withExtension(const QString& name, const QString& extension) {
    if (extension.isEmpty() || name.toLower().endsWith(u'.' + extension.toLower())) {
        return name;
    }
    return name + u'.' + extension;
}
