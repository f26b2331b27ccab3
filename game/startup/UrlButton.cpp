/*
 * Picks the address by build kind and hands it to Browser.
 */
#include "startup/UrlButton.h"

#include "core/GameController.h"

#include "platform/Browser.h"

void UrlButton::WithdrawButton() { platform::Browser::Open(GameController::IsTestBuild() ? testUrl : LiveUrl); }
