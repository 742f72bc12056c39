# Lays the page's style and script into its HTML, where the markers stand.
file(READ ${SOURCE}/page.html page)
file(READ ${SOURCE}/page.css style)
file(READ ${WORDS} words)
file(READ ${SOURCE}/page.js script)
string(REPLACE "/*STYLE*/" "${style}" page "${page}")
string(REPLACE "/*SCRIPT*/" "${words}\n${script}" page "${page}")
file(WRITE ${OUT} "${page}")
