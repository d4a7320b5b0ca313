#pragma once

#include <QVariant>

#include <memory>
#include <optional>

#include "core/navigation/route_page.h"
#include "core/bloc/subscription.h"
#include "core/documents/document_entity.h"

class AppBar;
class FileInfoCubit;
class QScrollArea;
class QStackedWidget;
class QWidget;

// Everything known about one document ("/file-info"): a header card, a details card, and the
// buttons to open or share it. Owns its FileInfoCubit and closes it when it goes.
class FileInfoPage : public RoutePage {
    Q_OBJECT
public:
    explicit FileInfoPage(const DocumentEntity& document, QWidget* parent = nullptr);
    ~FileInfoPage() override;

    // The route's argument: the document in a QVariant; none for anything else.
    static std::optional<DocumentEntity> documentFrom(const QVariant& extra);

    const DocumentEntity& document() const { return m_document; }

protected:
    void retranslate() override;

private:
    void render();
    QWidget* buildLoaded();
    QWidget* buildError(const QString& message);
    void openDocument();
    void shareDocument();
    void copyPath(const QString& path);

    DocumentEntity m_document;
    std::shared_ptr<FileInfoCubit> m_cubit;
    Subscription m_watch;
    AppBar* m_bar = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_shown = nullptr;  // the error or the loaded view, rebuilt from the state
};
