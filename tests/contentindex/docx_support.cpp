// The Word tests' package writer, shared rather than copied.
#include "docx/docx_test_support.cpp"
