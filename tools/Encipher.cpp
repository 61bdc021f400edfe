// Build tool: enciphers a plain configuration document into the stored form the reader reads.
//   qz_encipher IN OUT       the pass phrase comes from QZ_CONFIG_PASS, else the built-in one
#include <iostream>

#include "ads/ReaderXMLController.h"
#include "platform/Files.h"
#include "platform/StringCipher.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: qz_encipher IN OUT\n";
        return 2;
    }
    auto plain = eng::Files::ReadAll(argv[1]);
    if (!plain) {
        std::cerr << "qz_encipher: cannot read " << argv[1] << '\n';
        return 1;
    }
    // The reader's setting: QZ_CONFIG_PASS when set, else the built-in pass phrase.
    std::string stored = eng::cipher::Encrypt(*plain, ReaderXMLController::passPhraseSetting);
    if (!eng::Files::WriteAll(argv[2], stored)) {
        std::cerr << "qz_encipher: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
