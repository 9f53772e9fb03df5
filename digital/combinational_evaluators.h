// The combinational device kinds: gates, tri-state buffers and
// transceivers, decoders, multiplexers, the adder, comparator, ALU,
// priority encoder, parity generator and the BCD-to-seven-segment decoders.
// Each reads its inputs in NowRow and writes its outputs into WriteRow; none
// keeps anything between ticks.
#pragma once

struct ObjList;

// Gates (gate_evaluators.cpp).
void EvalAnd2(ObjList* device);
void EvalOr2(ObjList* device);
void EvalNand2(ObjList* device);
void EvalNor2(ObjList* device);
void EvalNot(ObjList* device);
void EvalNand3(ObjList* device);
void EvalAnd3(ObjList* device);
void EvalXor2(ObjList* device);
void EvalNand4(ObjList* device);
void EvalAnd4(ObjList* device);
void EvalBuffer(ObjList* device);
void EvalNor4(ObjList* device);
void EvalOr4(ObjList* device);
void EvalNor3(ObjList* device);
void EvalOr3(ObjList* device);
void EvalNand13(ObjList* device);

// Tri-state buffers and transceivers (tristate_evaluators.cpp): enables
// compare the raw byte, so a floating enable enables nothing.
void EvalTristateBuffer4(ObjList* device);
void EvalOctalInvertingBuffer(ObjList* device);
void EvalOctalBuffer(ObjList* device);
void EvalOctalBufferKind143(ObjList* device);
void EvalOctalTransceiver(ObjList* device);
void EvalQuadTristateBufferLow(ObjList* device);
void EvalQuadTristateBufferHigh(ObjList* device);
void EvalInvertingTransceiver4(ObjList* device);
void EvalTransceiver4(ObjList* device);

// Decoders and multiplexers (decoder_mux_evaluators.cpp).
void EvalDecoder3To8(ObjList* device);
void EvalDecoder4To16(ObjList* device);
void EvalBcdToDecimalDecoder(ObjList* device);
void EvalDual2To4Decoder(ObjList* device);
void EvalDual2To4Demux(ObjList* device);
void EvalMux8To1(ObjList* device);
void EvalMux8To1Kind144(ObjList* device);
void EvalTristateMux8To1(ObjList* device);
void EvalDual4To1Mux(ObjList* device);
void EvalTristateDual4To1Mux(ObjList* device);
void EvalDual4To1MuxInverting(ObjList* device);
void EvalTristateDual4To1MuxInverting(ObjList* device);
void EvalQuad2To1Mux(ObjList* device);
void EvalQuad2To1MuxInverting(ObjList* device);
void EvalTristateQuad2To1Mux(ObjList* device);
void EvalTristateQuad2To1MuxInverting(ObjList* device);

// Arithmetic and comparison (arithmetic_evaluators.cpp).
void EvalAdder4(ObjList* device);
void EvalMagnitudeComparator4(ObjList* device);
void EvalParity9(ObjList* device);
void EvalPriorityEncoder8To3(ObjList* device);
void EvalAlu4(ObjList* device);

// The BCD-to-seven-segment decoders (seven_segment_decoder.cpp): variants
// 47 and 247 drive lit segments low and float the dark ones, 48 and 248
// drive lit segments high; 247 and 248 add the tails of 6 and 9.
void EvalBcdTo7SegmentDecoder(ObjList* device, int variant);
