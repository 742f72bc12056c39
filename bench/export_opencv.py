#!/usr/bin/python3
"""The files of `edgelab --export lab --preset sobel` written with OpenCV-Python (python3-opencv),
as a learner's script would write them: the JPEG read, the Sobel pair of the preset's weights with
the edge pixel repeated, the absolute value cut at 255, G as the sum of the two panes cut at 255,
and the four PNGs at OpenCV's own settings. bench_export_floor times it against the export.

Usage: export_opencv.py PICTURE FOLDER [--numpy]
--numpy maps to bytes with np.abs and np.clip instead of cv2.convertScaleAbs (the same bytes).
"""
import os
import sys

import cv2
import numpy as np

picture, folder = sys.argv[1], sys.argv[2]
source = cv2.imread(picture, cv2.IMREAD_COLOR)
kx = np.array([[-1, 0, 1], [-2, 0, 2], [-1, 0, 1]], np.float32)
ky = np.ascontiguousarray(kx.T)
sums_x = cv2.filter2D(source, cv2.CV_16S, kx, borderType=cv2.BORDER_REPLICATE)
sums_y = cv2.filter2D(source, cv2.CV_16S, ky, borderType=cv2.BORDER_REPLICATE)
if "--numpy" in sys.argv[3:]:
    gx = np.clip(np.abs(sums_x), 0, 255).astype(np.uint8)
    gy = np.clip(np.abs(sums_y), 0, 255).astype(np.uint8)
else:
    gx = cv2.convertScaleAbs(sums_x)  # saturate(|x|): the absolute value cut at 255
    gy = cv2.convertScaleAbs(sums_y)
g = cv2.add(gx, gy)  # bytes added, cut at 255
for name, pane in (("source", source), ("gx", gx), ("gy", gy), ("g", g)):
    if not cv2.imwrite(os.path.join(folder, name + ".png"), pane):
        sys.exit("cannot write " + name + ".png")
