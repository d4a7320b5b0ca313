#pragma once

#include <QString>

enum class SupportFormType { reportIssue, feedback };

// "reportIssue" or "feedback", as analytics names the form.
QString supportFormTypeName(SupportFormType type);

// The address of the hosted form. Both are build settings (the CMake cache values
// VELMORA_REPORT_ISSUE_FORM_URL and VELMORA_FEEDBACK_FORM_URL).
QString supportFormAddress(SupportFormType type);
