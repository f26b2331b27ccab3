#include "startup/UrlButton.h"

#include "startup/InterfaceLinks.h"

#include "platform/Browser.h"

void UrlButton::WithdrawButton() { platform::Browser::Open(InterfaceLinks::IsTestBuild() ? testUrl : LiveUrl); }
