// Real matrix (1–4 × 1–4) and vector (2–3) arithmetic. Every mismatch of shapes raises a
// dimension failure, every singular matrix a math failure.
#pragma once

#include "mathtools/calculator/CalcTypes.h"

namespace brivo::mathtools {

Matrix makeMatrix(int rows, int cols);
CalcVector makeVector(int size);

CalcValue addArrays(const CalcValue& a, const CalcValue& b, double sign);
// Matrix product, cross product, matrix×vector, vector×matrix or scaling.
CalcValue multiplyValues(const CalcValue& a, const CalcValue& b);
CalcValue scaleArray(const CalcValue& a, double k);
double dotProduct(const CalcVector& a, const CalcVector& b);
double vectorLength(const CalcVector& v);
double vectorAngleRad(const CalcVector& a, const CalcVector& b);
CalcVector unitVector(const CalcVector& v);

Matrix invertMatrix(const Matrix& m);
double determinant(const Matrix& m);
Matrix transpose(const Matrix& m);
Matrix rowEchelon(const Matrix& m, bool reduced);
Matrix identityMatrix(int k);
Matrix matrixPower(const Matrix& m, int k);

} // namespace brivo::mathtools
