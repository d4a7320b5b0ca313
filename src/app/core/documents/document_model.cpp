#include "core/documents/document_model.h"

QString DocumentModel::extensionOf(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

DocumentModel DocumentModel::fromFile(const QString& path, const QString& name, qint64 size,
                                      const QDateTime& modified) {
    DocumentModel model;
    model.id = path;
    model.name = name;
    model.path = path;
    model.extension = extensionOf(name);
    model.type = documentTypeForExtension(model.extension);
    model.size = size;
    model.modified = modified;
    model.isPinned = false;
    return model;
}
