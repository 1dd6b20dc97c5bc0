#include "platform/fonts.h"

#include <QFont>

namespace platform {

const std::vector<std::pair<QString, QString>>& fontSubstitutionTable() {
    static const std::vector<std::pair<QString, QString>> table = [] {
        std::vector<std::pair<QString, QString>> t;
        const auto add = [&t](std::initializer_list<const char*> faces, const char* installed) {
            for (const char* face : faces)
                t.emplace_back(QString::fromUtf8(face), QString::fromUtf8(installed));
        };
        add({"Arial", "Arial Black", "Tahoma", "Verdana", "MS Sans Serif", "Microsoft Sans Serif",
             "Segoe UI"},
            "Liberation Sans");
        add({"Times New Roman"}, "Liberation Serif");
        add({"Courier New"}, "Liberation Mono");
        add({"굴림", "Gulim", "돋움", "Dotum", "맑은 고딕", "Malgun Gothic"}, "NanumGothic");
        add({"바탕", "Batang", "궁서", "Gungsuh"}, "NanumMyeongjo");
        // The fixed-width faces keep their columns: a fixed-width face stands in for them.
        add({"굴림체", "GulimChe", "돋움체", "DotumChe", "바탕체", "BatangChe", "궁서체", "GungsuhChe"},
            "NanumGothicCoding");
        return t;
    }();
    return table;
}

void installFontSubstitutions() {
    for (const auto& [face, installed] : fontSubstitutionTable()) {
        // Replace rather than append, so calling this twice leaves one substitute per face.
        QFont::removeSubstitutions(face);
        QFont::insertSubstitution(face, installed);
    }
}

} // namespace platform
