/*
 * Declares the functions that a row of a rule table names when its signature alone cannot settle
 * the format. The bool ones suit a row that already states its format and needs only a yes or no.
 * The Verdict ones name the format themselves, along with a version, variant or document class,
 * and some of them answer None.
 */
#pragma once

// The rules that need more than a few lines. Each is called once its row's signature has matched.

#include "detect/rules.h"

namespace glancer::detect {

Verdict examineCompoundFile(Specimen& file);

// documents.cpp
Verdict examineAbility(Specimen& file);
Verdict examineAmiPro(Specimen& file);
Verdict examineInterleaf(Specimen& file);
Verdict examineMaker(Specimen& file);
Verdict examineMultiMate(Specimen& file);
Verdict examineOda(Specimen& file);
Verdict examinePagemaker(Specimen& file);
Verdict examineWordDos(Specimen& file);
Verdict examineWordForWindows(Specimen& file);
Verdict examineWordPerfect(Specimen& file);
Verdict examineWordStar2000(Specimen& file);
Verdict examineWpsPlus(Specimen& file);

// worksheets.cpp
Verdict examineDBase(Specimen& file);
Verdict examineExcel(Specimen& file);
Verdict examineLotusWorksheet(Specimen& file);
Verdict examineSmartWare(Specimen& file);

// pictures.cpp
bool hasJfifSegment(Specimen& file);
bool hasMacPaintRows(Specimen& file);
// Serves both kinds of metafile, the bare header that begins with 01 and the placeable one.
Verdict examineMetafile(Specimen& file);
// Takes plain text that begins with a percent sign as well as files with a binary preview in
// front.
Verdict examinePostScript(Specimen& file);
Verdict examineSunRaster(Specimen& file);
Verdict examineTiff(Specimen& file);

// picture_walks.cpp
Verdict examinePict(Specimen& file);
Verdict examineWpg(Specimen& file);

// control_codes.cpp
bool isCeoWrite(Specimen& file);
bool isIbm1403(Specimen& file);
bool isWordEra(Specimen& file);
bool isWordPerfect42(Specimen& file);
bool isXyWrite(Specimen& file);

// rulers.cpp
Verdict examineLyrixOrUniplex(Specimen& file);
bool isWordStar(Specimen& file);

bool isDcfScript(Specimen& file);

} // namespace glancer::detect
