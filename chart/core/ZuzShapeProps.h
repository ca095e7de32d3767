#pragma once
// The published settings of the shape base, for the classes derived from
// it: the base publishes none itself, each box publishes those it shows
// (a wall has no font, no callout and no children; text boxes have them
// all). Use in a class's .cpp, with platform/Published.h.
#include <initializer_list>
#include <vector>

class TPropDecl;

// Every setting of the base, in its order, followed by Own.
std::vector<TPropDecl> ZuzShapeProps(std::initializer_list<TPropDecl> Own);
// The base's setting named Name (its default and stored test with it).
TPropDecl ZuzShapeProp(const char* Name);
