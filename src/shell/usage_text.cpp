#include "shell/usage_text.h"

std::string UsageMistake(const std::string& said) {
    std::string mistake = said;
    if (!mistake.empty() && mistake[0] >= 'A' && mistake[0] <= 'Z' &&
        (mistake.size() < 2 || !(mistake[1] >= 'A' && mistake[1] <= 'Z')))
        mistake[0] = static_cast<char>(mistake[0] - 'A' + 'a');
    while (!mistake.empty() && (mistake.back() == '.' || mistake.back() == '\n'))
        mistake.pop_back();
    return mistake;
}
