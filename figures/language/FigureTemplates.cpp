// The catalogue of ready figures offered by the editors, in catalogue order.
#include "figures/language/FigureTemplates.h"

namespace brivo::figures {
namespace {

// Each entry gives id, group, label and code. The 37 entries run in four blocks: six "oxy", three
// "oxyz", twenty-one "3d" and seven "2d". This array order is the catalogue order handed out.
// Statements are separated by "\n". Where a code string is split across adjacent literals, such as
// "C' = (0, 3, " followed by "2)", the compiler joins them into one text, so a split may fall in
// the middle of a statement. Points are written with two coordinates in the "oxy" and "2d" entries
// and with three in "oxyz" and "3d".
constexpr FigureTemplate kTemplates[] = {
    {"oxy_diem", "oxy", "Hệ trục Oxy", "O = (0, 0)\ntruc2d 5\nA = (3, 2)\ngiong A\ntoado A"},
    {"oxy_trong", "oxy", "Hệ trục trống", "O = (0, 0)\ntruc2d 5"},
    {"oxy_tamgiac", "oxy", "Tam giác trong Oxy",
     "O = (0, 0)\nA = (-2, 1)\nB = (3, 3)\nC = (2, -2)\ntruc2d 5\ndagiac A B C xanh\ntoado A B C"},
    {"oxy_vecto", "oxy", "Vectơ trong Oxy",
     "O = (0, 0)\nA = (3, 2)\nB = (-2, 3)\ntruc2d 5\nvecto O A xanh\nvecto O B do\ngiong A\ngiong B\ntoado A B"},
    {"oxy_duongtron", "oxy", "Đường tròn (C)", "O = (0, 0)\nI = (1, 1)\ntruc2d 5\ntron I 2.5 xanh\ngiong I\ntoado I"},
    {"oxy_elip", "oxy", "Đường Elip (E)", "O = (0, 0)\ntruc2d 5\nelip O 4 2.5 xanh"},
    {"oxyz_diem", "oxyz", "Hệ trục Oxyz", "O = (0, 0, 0)\ntruc 4\nA = (2, 3, 2)\ngiong A\ntoado A"},
    {"oxyz_hop", "oxyz", "Hình hộp trong Oxyz",
     "O = (0, 0, 0)\nA = (2, 0, 0)\nC = (0, 3, 0)\nB = (2, 3, 0)\nO' = (0, 0, 2)\nA' = (2, 0, 2)\nB' = (2, 3, 2)\nC' = (0, 3, "
     "2)\ntruc 4\nkhoi O A B C O' A' B' C'\ntoado B'"},
    {"oxyz_chop", "oxyz", "Tứ diện OABC (3 cạnh vuông)",
     "O = (0, 0, 0)\nA = (3, 0, 0)\nB = (0, 3, 0)\nC = (0, 0, 3)\ntruc 4\nkhoi O A B C\ntoado A B C"},
    {"chop_sabcd", "3d", "Chóp S.ABCD",
     "A = (-2.2, -1.2, 0)\nB = (1.6, -1.2, 0)\nC = (2.2, 1.2, 0)\nD = A + C - B\nS = (-0.3, 0.2, 3.2)\nkhoi S A B C D"},
    {"chop_sabcd_sa", "3d", "S.ABCD (SA⊥đáy)",
     "A = (-2, 1.2, 0)\nB = (-2, -1.3, 0)\nC = (2, -1.3, 0)\nD = (2, 1.2, 0)\nS = (-2, 1.2, 3.2)\nkhoi S A B C D\nvuong S A "
     "D\nvuong S A B"},
    {"chop_deu_sabcd", "3d", "Chóp đều S.ABCD",
     "A = (-1.8, 1.5, 0)\nB = (-1.8, -1.5, 0)\nC = (1.8, -1.5, 0)\nD = (1.8, 1.5, 0)\nO = trungdiem(A, C)\nS = (0, 0, 3.3)\nkhoi "
     "S A B C D\ndoan A C\ndoan B D\ndoan S O\nvuong S O C"},
    {"chop_sabc", "3d", "Chóp S.ABC",
     "A = (-2.1, -1, 0)\nB = (2.1, -1.1, 0)\nC = (0.3, 1.7, 0)\nS = (0.1, 0.1, 3.1)\nkhoi S A B C"},
    {"chop_sabc_sa", "3d", "S.ABC (SA⊥đáy)",
     "A = (-1.8, 0.8, 0)\nB = (-0.4, -1.6, 0)\nC = (2.1, 0.5, 0)\nS = (-1.8, 0.8, 3.1)\nkhoi S A B C\nvuong S A C\nvuong S A B"},
    {"lang_tru", "3d", "Lăng trụ ABC.A'B'C'",
     "A = (-2, -1, 0)\nB = (2, -1, 0)\nC = (0.2, 1.5, 0)\nA' = A + (0, 0, 2.9)\nB' = B + (0, 0, 2.9)\nC' = C + (0, 0, 2.9)\nkhoi "
     "A B C A' B' C'"},
    {"hinh_hop", "3d", "Hình hộp / Lập phương",
     "A = (-1.8, -1.4, 0)\nB = (1.8, -1.4, 0)\nC = (1.8, 1.4, 0)\nD = (-1.8, 1.4, 0)\nA' = A + (0, 0, 2.6)\nB' = B + (0, 0, "
     "2.6)\nC' = C + (0, 0, 2.6)\nD' = D + (0, 0, 2.6)\nkhoi A B C D A' B' C' D'"},
    {"hinh_non", "3d", "Hình nón",
     "O = (0, 0, 0)\nS = (0, 0, 3.2)\nA = (2, 0, 0)\nnon S O A\ndoan S O dut\ndoan O A dut\nvuong S O A"},
    {"hinh_tru", "3d", "Hình trụ",
     "O = (0, 0, 0)\nO' = (0, 0, 3)\nA = (1.8, 0, 0)\nA' = (1.8, 0, 3)\ntru O O' A\ndoan O O' dut\ndoan O A dut"},
    {"mat_cau", "3d", "Mặt cầu", "O = (0, 0, 0)\nA = (2.2, 0, 0)\ncau O A\ndoan O A dut"},
    {"chop_deu_sabc", "3d", "Chóp đều S.ABC",
     "A = (-0.75, -2.07, 0)\nB = (2.17, 0.38, 0)\nC = (-1.41, 1.69, 0)\nO = trongtam(A, B, C)\nS = (0, 0, 3.2)\nkhoi S A B "
     "C\ndoan S O dut\ndoan A O dut\nvuong S O A"},
    {"tu_dien_deu", "3d", "Tứ diện đều ABCD",
     "A = (-0.75, -2.07, 0)\nB = (2.17, 0.38, 0)\nC = (-1.41, 1.69, 0)\nO = trongtam(A, B, C)\nD = (0, 0, 3.11)\nkhoi D A B "
     "C\ndoan D O dut\nvuong D O A"},
    {"chop_ngu_giac", "3d", "Chóp ngũ giác S.ABCDE",
     "A = (-0.62, -2.01, 0)\nB = (1.72, -1.21, 0)\nC = (1.68, 1.26, 0)\nD = (-0.68, 1.99, 0)\nE = (-2.10, -0.03, 0)\nO = (0, 0, "
     "0)\nS = (0, 0, 3.3)\nkhoi S A B C D E\ndoan S O dut\nvuong S O A"},
    {"chop_luc_giac", "3d", "Chóp lục giác S.ABCDEF",
     "A = (-0.52, -2.03, 0)\nB = (1.50, -1.47, 0)\nC = (2.02, 0.57, 0)\nD = (0.52, 2.03, 0)\nE = (-1.50, 1.47, 0)\nF = (-2.02, "
     "-0.57, 0)\nO = (0, 0, 0)\nS = (0, 0, 3.3)\nkhoi S A B C D E F\ndoan S O dut\ndoan A D dut\nvuong S O A"},
    {"chop_cut_tam_giac", "3d", "Chóp cụt ABC.A'B'C'",
     "A = (-0.79, -2.16, 0)\nB = (2.27, 0.40, 0)\nC = (-1.48, 1.76, 0)\nS = (0, 0, 4.8)\nA' = chia(S, A, 0.5)\nB' = chia(S, B, "
     "0.5)\nC' = chia(S, C, 0.5)\nan S\nkhoi A B C A' B' C'"},
    {"chop_cut_tu_giac", "3d", "Chóp cụt ABCD.A'B'C'D'",
     "A = (-1.15, -2.11, 0)\nB = (2.11, -1.15, 0)\nC = (1.15, 2.11, 0)\nD = (-2.11, 1.15, 0)\nS = (0, 0, 4.8)\nA' = chia(S, A, "
     "0.5)\nB' = chia(S, B, 0.5)\nC' = chia(S, C, 0.5)\nD' = chia(S, D, 0.5)\nan S\nkhoi A B C D A' B' C' D'"},
    {"lang_tru_luc_giac", "3d", "Lăng trụ lục giác đều",
     "A = (-0.52, -2.03, 0)\nB = (1.50, -1.47, 0)\nC = (2.02, 0.57, 0)\nD = (0.52, 2.03, 0)\nE = (-1.50, 1.47, 0)\nF = (-2.02, "
     "-0.57, 0)\nA' = (-0.52, -2.03, 2.8)\nB' = (1.50, -1.47, 2.8)\nC' = (2.02, 0.57, 2.8)\nD' = (0.52, 2.03, 2.8)\nE' = (-1.50, "
     "1.47, 2.8)\nF' = (-2.02, -0.57, 2.8)\nkhoi A B C D E F A' B' C' D' E' F'"},
    {"lang_tru_xien", "3d", "Lăng trụ xiên ABCD.A'B'C'D'",
     "A = (-0.96, -1.98, 0)\nB = (1.98, -0.96, 0)\nC = (0.96, 1.98, 0)\nD = (-1.98, 0.96, 0)\nA' = A + (0.6, 0.3, 2.8)\nB' = B + "
     "(0.6, 0.3, 2.8)\nC' = C + (0.6, 0.3, 2.8)\nD' = D + (0.6, 0.3, 2.8)\nkhoi A B C D A' B' C' D'"},
    {"non_cut", "3d", "Hình nón cụt",
     "O = (0, 0, 0)\nO' = (0, 0, 2.6)\nA = (2.2, 0, 0)\nA' = (1.1, 0, 2.6)\nnoncut O O' A A'\ndoan O O' dut\ndoan O A dut\ndoan "
     "O' A'"},
    {"ban_cau", "3d", "Bán cầu", "O = (0, 0, 0)\nA = (2.3, 0, 0)\nbancau O A\ndoan O A dut"},
    {"bat_dien_deu", "3d", "Bát diện đều",
     "A = (2, 0, 0)\nB = (0, 2, 0)\nC = (-2, 0, 0)\nD = (0, -2, 0)\nS = (0, 0, 2)\nS' = (0, 0, -2)\nkhoi S S' A B C D"},
    {"tam_giac_2d", "2d", "Tam giác ABC", "A = (-0.6, 2.4)\nB = (-3, -1.5)\nC = (3, -1.5)\ndagiac A B C"},
    {"tam_giac_vuong_2d", "2d", "Tam giác vuông",
     "A = (-2.5, -1.5)\nB = (-2.5, 2.2)\nC = (2.8, -1.5)\ndagiac A B C\nvuong B A C"},
    {"hbh_2d", "2d", "Hình bình hành", "A = (-3, -1.5)\nB = (1.8, -1.5)\nD = (-1.8, 1.8)\nC = B + D - A\ndagiac A B C D"},
    {"hcn_2d", "2d", "Hình chữ nhật",
     "A = (-2.8, 1.6)\nB = (2.8, 1.6)\nC = (2.8, -1.6)\nD = (-2.8, -1.6)\ndagiac A B C D\nvuong B A D"},
    {"hinh_thang_2d", "2d", "Hình thang", "A = (-1.6, 1.6)\nB = (1.6, 1.6)\nC = (3, -1.6)\nD = (-3, -1.6)\ndagiac A B C D"},
    {"duong_tron_2d", "2d", "Đường tròn (O)", "O = (0, 0)\nA = (2.4, 0)\ntron O A"},
    {"trong_2d", "2d", "Tự vẽ từ đầu (2D)", "A = (-2, 0)\nB = (2, 0)\ndoan A B"},
};

} // namespace

// The span covers the whole static array, so it stays valid for the life of the program and its
// size is the entry count. Some codes call table functions. In "chop_deu_sabcd", trungdiem(A, C)
// of (-1.8, 1.5, 0) and (1.8, -1.5, 0) is (0, 0, 0), straight below S = (0, 0, 3.3). In
// "chop_cut_tam_giac", chia(S, A, 0.5) is S + (A − S)·0.5, the midpoint of SA: (-0.395, -1.08,
// 2.4) for S = (0, 0, 4.8) and A = (-0.79, -2.16, 0).
std::span<const FigureTemplate> figureTemplates()
{
    // Among the returned codes, "chop_deu_sabc" and "tu_dien_deu" use trongtam(A, B, C). Their
    // corners sum to (0.01, 0, 0), so O is about (0.0033, 0, 0), almost exactly under the apex at
    // (0, 0, 3.2) or (0, 0, 3.11). In "hbh_2d", C = B + D − A closes the parallelogram.
    return kTemplates;
}

// This is a linear search in catalogue order. Each t.id is turned into a string_view and compared
// by content, not by pointer. The ids are all distinct, so at most one entry can match.
const FigureTemplate* findFigureTemplate(std::string_view id)
{
    // An empty or unknown id matches nothing, because no id in the array is empty.
    for (const FigureTemplate& t : kTemplates)
        if (id == t.id)
            return &t;
    // nullptr means there is no such template, and callers must check for it before dereferencing.
    return nullptr;
}

} // namespace brivo::figures
