#include "features/faq/data/datasources/faq_local_data_source_impl.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <stdexcept>

#include "core/storage/box_keys.h"
#include "core/storage/typed_box_reads.h"

namespace {

const QStringList kLanguagesWithFiles = {QStringLiteral("en"), QStringLiteral("hi"),
                                         QStringLiteral("es"), QStringLiteral("fr"),
                                         QStringLiteral("de")};

std::runtime_error failure(const QString& message) {
    return std::runtime_error(message.toStdString());
}

}  // namespace

FaqLocalDataSourceImpl::FaqLocalDataSourceImpl(std::shared_ptr<boxstore::Box> votesBox,
                                               QString assetFolder)
    : m_box(std::move(votesBox)), m_assetFolder(std::move(assetFolder)) {}

QList<FaqItemModel> FaqLocalDataSourceImpl::getFaqs(const QString& languageCode) const {
    const QString code =
        kLanguagesWithFiles.contains(languageCode) ? languageCode : QStringLiteral("en");
    const QString path = m_assetFolder + code + QStringLiteral(".json");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw failure(QStringLiteral("Unable to load asset: ") + path);
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        throw failure(QStringLiteral("FormatException: ") + error.errorString());
    }
    if (!document.isArray()) {
        throw failure(QStringLiteral("FormatException: the FAQ file is not a list"));
    }
    QList<FaqItemModel> items;
    for (const QJsonValue& element : document.array()) {
        if (!element.isObject()) {
            throw failure(QStringLiteral("FormatException: a FAQ entry is not an object"));
        }
        items.append(FaqItemModel::fromJson(element.toObject()));
    }
    return items;
}

std::optional<bool> FaqLocalDataSourceImpl::getFaqVote(const QString& questionId) const {
    return TypedBoxReads::boolean(*m_box, questionId);
}

void FaqLocalDataSourceImpl::saveFaqVote(const QString& questionId, bool helpful) {
    m_box->put(BoxKeys::forId(questionId), helpful);
}
