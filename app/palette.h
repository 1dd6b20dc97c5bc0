#pragma once
// The tool palette: which button draws which kind of object, its hint and its pictures (keys of
// section "IMAGE" of the language ini), and the left-panel page a tool shows.
#include "objects/objecttype.h"

#include <QString>
#include <array>

namespace app {

struct TPaletteTool {
    int Tag;
    const char* Button;  // the button's name
    const char* Hint;    // UTF-8
    TObjectType Kind;    // drawn next
    const char* Picture; // enabled picture key
    const char* GreyPicture;
};

inline constexpr int kSelectToolTag = 75;
inline constexpr int kClipArtToolTag = 44;
inline constexpr int kImageToolTag = 45;
inline constexpr int kRepeatToolTag = 77;
inline constexpr int kMemoToolTag = 76;

// The palette buttons in their order; the continuous-drawing button is the last one.
inline constexpr std::array<TPaletteTool, 18> kPaletteTools = {{
    {75, "btnEdit", "개체선택", otNone, "Arrow", "Arrow"},
    {37, "btnStrings", "문자열", otLabel, "Text", "Text_G"},
    {159, "btnCW", "문자열 회전", otCustomWord, "Text_R", "Text_R_G"},
    {40, "btnLine", "선 그리기", otLine, "Line", "Line_G"},
    {31, "btnArrow", "화살표 그리기", otArrow, "Linea", "Linea_G"},
    {41, "btnRect", "사각형 그리기", otRect, "Box", "Box_G"},
    {72, "btnRRect", "둥근 사각형 그리기", otRoundRect, "R_Box", "R_Box_G"},
    {73, "btnCircle", "원 그리기", otEllipse, "Circle", "Circle_G"},
    {174, "btnMatrix", "표", otTable, "Matrix", "Matrix"},
    {42, "btnGrad", "그라데이션 삽입", otGradRect, "Grd", "Grd_G"},
    {43, "btnWordArt", "워드아트 삽입", otWordArt, "Ooo_text", "Ooo_text_G"},
    {44, "btnClipArt", "클립아트 삽입", otClipArt, "CL", "CL_G"},
    {45, "btnImage", "이미지 추가", otImage, "Picture", "Picture_G"},
    {78, "btnBarcode", "바코드 삽입", otBarcode, "Barcode", "Barcode_G"},
    {79, "btnZipBarcode", "우편번호 바코드 삽입", otZipBarcode, "ZipBarcode", "ZipBarcode_G"},
    {47, "btnDF", "Directory/File 구조 삽입", otDF, "Folder", "Folder_G"},
    {46, "btnAutoMCD", "음악 CD / MP3 File 자동 읽기 ", otAutoCD, "CD", "CD_G"},
    {77, "btnMDraw", "개체를 연속해서 그리기", otNone, "Last", "Last_G"},
}};

// Tools without a palette button that share its handler: the memo, the custom string and the disc
// layout.
struct THiddenTool {
    int Tag;
    const char* Caption;
    TObjectType Kind;
};
inline constexpr std::array<THiddenTool, 3> kHiddenTools = {{
    {76, "메모", otMemo},
    {38, "사용자 정의 문자열", otFxLabel},
    {74, "CD 레이아웃", otCDDisc},
}};

// Left-panel page codes.
inline constexpr int kFontPage = 601;
inline constexpr int kArrangePage = 611;
inline constexpr int kPaperPage = 1000;
inline constexpr int kLabelSheetPage = 0;
inline constexpr int kNoPanelsPage = 7104;

// The page a tool shows (kFontPage or kArrangePage), or -1 when it shows none.
int PageOfTool(int tag);
// The kind a Tag draws; otNone for the selection tool and Tags without a tool.
TObjectType KindOfTool(int tag);
// The palette Tag that stands for a kind the designer reports, 0 for kinds without a button.
int ToolOfKind(TObjectType kind);

// The message a clip-art tool shows when its folder cannot be used: by the clip-art source (1 the
// install disc, 2 the maker folder, 3 a folder of its own, 0 none); 0 when the folder can be used.
int ClipArtToolMessage(int clipArtDirGubun, bool folderExists);

} // namespace app
