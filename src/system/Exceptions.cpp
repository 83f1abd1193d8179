/*
 * Punctuates messages for the exception box; empty ones come back unchanged.
 */
#include "system/Exceptions.h"

std::string ExceptionBoxText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + ".";
    return message;
}
