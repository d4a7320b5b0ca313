#include "features/support/domain/entities/support_form_type.h"

#ifndef VELMORA_REPORT_ISSUE_FORM_URL
#define VELMORA_REPORT_ISSUE_FORM_URL "https://docs.google.com/forms/d/e/velmora-report-issue/viewform"
#endif
#ifndef VELMORA_FEEDBACK_FORM_URL
#define VELMORA_FEEDBACK_FORM_URL "https://docs.google.com/forms/d/e/velmora-feedback/viewform"
#endif

QString supportFormTypeName(SupportFormType type) {
    return type == SupportFormType::reportIssue ? QStringLiteral("reportIssue")
                                                : QStringLiteral("feedback");
}

QString supportFormAddress(SupportFormType type) {
    return QString::fromUtf8(type == SupportFormType::reportIssue ? VELMORA_REPORT_ISSUE_FORM_URL
                                                                  : VELMORA_FEEDBACK_FORM_URL);
}
