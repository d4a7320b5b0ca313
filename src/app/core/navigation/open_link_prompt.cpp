#include "core/navigation/open_link_prompt.h"

#include "core/dependency_injection/service_registry.h"

void OpenLinkPrompt::show(QWidget* context) {
    sl.get<OpenLinkPrompt>()->present(context);
}
