<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa_IR">
<context>
    <name>Dialogs</name>
    <message>
        <source>Open a picture</source>
        <translation>باز کردن یک تصویر</translation>
    </message>
    <message>
        <source>Save the picture</source>
        <translation>ذخیرهٔ تصویر</translation>
    </message>
</context>
<context>
    <name>ExplainAids</name>
    <message>
        <source>the mean</source>
        <translation>میانگین</translation>
    </message>
    <message>
        <source>%1 · %2 · pixel %3</source>
        <translation>%1 · %2 · پیکسل %3</translation>
    </message>
</context>
<context>
    <name>ExplainPanel</name>
    <message>
        <source>Gx, how it came about:</source>
        <translation>Gx چگونه به دست آمد:</translation>
    </message>
    <message>
        <source>Gy, how it came about:</source>
        <translation>Gy چگونه به دست آمد:</translation>
    </message>
    <message>
        <source>Source pixel %1</source>
        <translation>پیکسل تصویر اصلی %1</translation>
    </message>
    <message>
        <source>grey %1</source>
        <translation>خاکستری %1</translation>
    </message>
    <message>
        <source>red %1, green %2, blue %3</source>
        <translation>قرمز %1، سبز %2، آبی %3</translation>
    </message>
</context>
<context>
    <name>PictureAids</name>
    <message>
        <source>Save this picture…</source>
        <translation>ذخیرهٔ این تصویر…</translation>
    </message>
    <message>
        <source>Copy this picture</source>
        <translation>رونوشت از این تصویر</translation>
    </message>
    <message>
        <source>Save all panes as one sheet…</source>
        <translation>ذخیرهٔ همهٔ قاب‌ها در یک برگه…</translation>
    </message>
    <message>
        <source>Open a picture…</source>
        <translation>باز کردن یک تصویر…</translation>
    </message>
    <message>
        <source>Patterns</source>
        <translation>الگوها</translation>
    </message>
</context>
<context>
    <name>PlaybackAids</name>
    <message>
        <source>%1 · row %2 of %3 · %4</source>
        <translation>%1 · سطر %2 از %3 · %4</translation>
    </message>
    <message>
        <source> · paused</source>
        <translation> · مکث</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>ادامه</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>مکث</translation>
    </message>
    <message>
        <source>One more row</source>
        <translation>یک سطر دیگر</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>تندتر</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>کندتر</translation>
    </message>
    <message>
        <source>Finish now</source>
        <translation>پایان فوری</translation>
    </message>
</context>
<context>
    <name>command_line</name>
    <message>
        <source>Usage: edgelab [--export OPERATION [--picture FILE-OR-PATTERN] [--out DIR] [--explain PANE:X,Y]...] | --list-pictures | --help | --version</source>
        <translation>کاربرد: edgelab [--export OPERATION [--picture FILE-OR-PATTERN] [--out DIR] [--explain PANE:X,Y]...] | --list-pictures | --help | --version</translation>
    </message>
    <message>
        <source>edgelab cannot write to the folder “%1”.</source>
        <translation>برنامهٔ edgelab نمی‌تواند در پوشهٔ «‪%1‬» بنویسد.</translation>
    </message>
    <message>
        <source>edgelab: there is no pixel %1 in this window</source>
        <translation>edgelab: پیکسل ‪%1‬ در این پنجره نیست</translation>
    </message>
    <message>
        <source>Watch classic edge filters and a mean filter work on a picture.
With no option, the windows open on the built-in photograph.</source>
        <translation>ببینید فیلترهای کلاسیک لبه‌یابی و فیلتر میانگین با یک تصویر چه می‌کنند.
بدون گزینه، پنجره‌ها با عکس درونی برنامه باز می‌شوند.</translation>
    </message>
    <message>
        <source>Compute OPERATION (%1) without a window and write source.png, gx.png, gy.png and g.png (the mean has no gx.png and gy.png).</source>
        <translation>عمل OPERATION (%1) را بدون پنجره حساب کن و source.png، gx.png، gy.png و g.png را بنویس (میانگین، gx.png و gy.png ندارد).</translation>
    </message>
    <message>
        <source>OPERATION</source>
        <translation>OPERATION</translation>
    </message>
    <message>
        <source>The picture to work on: a pattern&apos;s name (see --list-pictures) or a picture file.</source>
        <translation>تصویری که روی آن کار می‌شود: نام یک الگو (ببینید --list-pictures) یا یک پروندهٔ تصویر.</translation>
    </message>
    <message>
        <source>FILE-OR-PATTERN</source>
        <translation>FILE-OR-PATTERN</translation>
    </message>
    <message>
        <source>The folder --export writes to (made if missing; default: the current folder).</source>
        <translation>پوشه‌ای که --export در آن می‌نویسد (اگر نباشد ساخته می‌شود؛ پیش‌فرض: پوشهٔ جاری).</translation>
    </message>
    <message>
        <source>DIR</source>
        <translation>DIR</translation>
    </message>
    <message>
        <source>With --export: print how the pixel at X,Y of PANE (gx, gy or g) is computed, as one line of JSON. May be given more than once.</source>
        <translation>همراه --export: چگونگی محاسبهٔ پیکسل X,Y از قاب PANE (gx، gy یا g) را در یک سطر JSON چاپ کن. می‌توان آن را چند بار داد.</translation>
    </message>
    <message>
        <source>PANE:X,Y</source>
        <translation>PANE:X,Y</translation>
    </message>
    <message>
        <source>List the built-in pictures, one a line.</source>
        <translation>فهرست تصویرهای درونی، هر کدام در یک سطر.</translation>
    </message>
    <message>
        <source>The language of what edgelab adds: fa or en.</source>
        <translation>زبان افزوده‌های edgelab: fa یا en.</translation>
    </message>
    <message>
        <source>LANGUAGE</source>
        <translation>LANGUAGE</translation>
    </message>
    <message>
        <source>unexpected argument “%1”</source>
        <translation>آرگومان ناخواستهٔ «‪%1‬»</translation>
    </message>
    <message>
        <source>--lang takes fa or en</source>
        <translation>--lang مقدار fa یا en می‌گیرد</translation>
    </message>
    <message>
        <source>--list-pictures stands alone</source>
        <translation>--list-pictures باید تنها بیاید</translation>
    </message>
    <message>
        <source>unknown operation “%1”; use one of %2</source>
        <translation>عمل ناشناختهٔ «‪%1‬»؛ یکی از ‪%2‬ را به کار ببرید</translation>
    </message>
    <message>
        <source>--explain takes PANE:X,Y with PANE gx, gy or g, as in g:113,40</source>
        <translation>--explain به شکل PANE:X,Y است و PANE یکی از gx، gy یا g است، مانند g:113,40</translation>
    </message>
    <message>
        <source>--out and --explain need --export</source>
        <translation>--out و --explain به --export نیاز دارند</translation>
    </message>
</context>
<context>
    <name>explanation</name>
    <message>
        <source>above left</source>
        <translation>بالا چپ</translation>
    </message>
    <message>
        <source>above</source>
        <translation>بالا</translation>
    </message>
    <message>
        <source>above right</source>
        <translation>بالا راست</translation>
    </message>
    <message>
        <source>left</source>
        <translation>چپ</translation>
    </message>
    <message>
        <source>this pixel</source>
        <translation>همین پیکسل</translation>
    </message>
    <message>
        <source>right</source>
        <translation>راست</translation>
    </message>
    <message>
        <source>below left</source>
        <translation>پایین چپ</translation>
    </message>
    <message>
        <source>below</source>
        <translation>پایین</translation>
    </message>
    <message>
        <source>below right</source>
        <translation>پایین راست</translation>
    </message>
    <message>
        <source>right column</source>
        <translation>ستون راست</translation>
    </message>
    <message>
        <source>left column</source>
        <translation>ستون چپ</translation>
    </message>
    <message>
        <source>row below</source>
        <translation>سطر پایین</translation>
    </message>
    <message>
        <source>row above</source>
        <translation>سطر بالا</translation>
    </message>
    <message>
        <source>added side</source>
        <translation>سوی افزوده</translation>
    </message>
    <message>
        <source>subtracted side</source>
        <translation>سوی کاسته</translation>
    </message>
    <message>
        <source>sum of the 3 × 3 block %1</source>
        <translation>جمع بلوک ۳ × ۳ %1</translation>
    </message>
    <message>
        <source>%1 (rounded toward zero)</source>
        <translation>%1 (گرد شده به سوی صفر)</translation>
    </message>
    <message>
        <source>cut at %1: %2</source>
        <translation>بریده در %1: %2</translation>
    </message>
    <message>
        <source>Gx + Gy = %1, cut at %2: %3</source>
        <translation>‪Gx + Gy‬ = %1، بریده در %2: %3</translation>
    </message>
    <message>
        <source>%1 is outside the picture: reads as white, %2</source>
        <translation>%1 بیرون از تصویر است: سفید خوانده می‌شود، %2</translation>
    </message>
    <message>
        <source>%1 %2 is outside its pane (%3 rows): reads as white, %4</source>
        <translation>%1 %2 بیرون از قاب خودش است (%3 سطر): سفید خوانده می‌شود، %4</translation>
    </message>
    <message>
        <source>not computed yet: the run has not reached it</source>
        <translation>هنوز حساب نشده است: اجرا هنوز به آن نرسیده است</translation>
    </message>
    <message>
        <source>not computed yet: press Run</source>
        <translation>هنوز حساب نشده است: Run را بزنید</translation>
    </message>
    <message>
        <source>never drawn; it keeps the background: the passes start at row 1 and column 1</source>
        <translation>هرگز کشیده نمی‌شود؛ رنگ زمینه را نگه می‌دارد: گذرها از سطر ۱ و ستون ۱ آغاز می‌شوند</translation>
    </message>
</context>
<context>
    <name>help</name>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Gx&lt;/b&gt; answers: how much does the brightness change when I step to the right? Bright pixels are where it changes a lot: the vertical edges. &lt;b&gt;Gy&lt;/b&gt; asks the same for a step down: the horizontal edges. &lt;b&gt;G&lt;/b&gt; adds them, channel by channel: G = |Gx| + |Gy|, cut at 255 (white).&lt;/p&gt;&lt;p&gt;Every difference is taken as an absolute value, so dark-to-light and light-to-dark look the same.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Gx&lt;/b&gt; پاسخ می‌دهد: اگر یک گام به راست بروم، روشنایی چقدر تغییر می‌کند؟ پیکسل‌های روشن جایی‌اند که بسیار تغییر می‌کند: لبه‌های عمودی. &lt;b&gt;Gy&lt;/b&gt; همین را برای یک گام به پایین می‌پرسد: لبه‌های افقی. &lt;b&gt;G&lt;/b&gt; آن دو را کانال به کانال جمع می‌کند و حاصل را در ۲۵۵ (سفید) می‌بُرد:&lt;/p&gt;&lt;pre dir=&quot;ltr&quot;&gt;G = |Gx| + |Gy|&lt;/pre&gt;&lt;p&gt;از هر تفاضل قدر مطلق گرفته می‌شود، پس تاریک به روشن و روشن به تاریک یکسان دیده می‌شوند.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;At the edges.&lt;/b&gt; A kernel at the border reaches one pixel past the picture; such a pixel counts as white (255). So on a dark picture the last column of Gx, or the last row of Gy, shows a bright line.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;در لبه‌ها.&lt;/b&gt; هسته در مرز تصویر یک پیکسل بیرون از تصویر را می‌خواند؛ چنین پیکسلی سفید (۲۵۵) شمرده می‌شود. پس روی تصویری تیره، ستون آخر Gx یا سطر آخر Gy خطی روشن نشان می‌دهد.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Row 0 and column 0&lt;/b&gt; are never drawn: the passes start at row 1 and column 1, so those pixels keep the pane&apos;s background colour. The last row and column reach one pixel past the picture, which counts as white (255).&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;سطر ۰ و ستون ۰&lt;/b&gt; هرگز کشیده نمی‌شوند: گذرها از سطر ۱ و ستون ۱ آغاز می‌شوند، پس آن پیکسل‌ها رنگ زمینهٔ قاب را نگه می‌دارند. سطر و ستون آخر یک پیکسل بیرون از تصویر را می‌خوانند که سفید (۲۵۵) شمرده می‌شود.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;i&gt;Hover any result pixel to see how it was computed; click to pin it, move it with the arrow keys, Esc to let go.&lt;/i&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;i&gt;نشانگر را روی هر پیکسل نتیجه ببرید تا ببینید چگونه حساب شده است؛ با کلیک آن را ثابت کنید، با کلیدهای جهت جابه‌جایش کنید و با Esc رهایش کنید.&lt;/i&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Each pixel against its right-hand neighbour (Gx) and against the pixel below it (Gy): Gx(x, y) = |P(x + 1, y) − P(x, y)| and Gy(x, y) = |P(x, y + 1) − P(x, y)|.&lt;/p&gt;</source>
        <translation>&lt;p&gt;هر پیکسل در برابر همسایهٔ راستش (Gx) و در برابر پیکسل زیرش (Gy):&lt;/p&gt;&lt;pre dir=&quot;ltr&quot;&gt;Gx(x, y) = |P(x + 1, y) − P(x, y)|
Gy(x, y) = |P(x, y + 1) − P(x, y)|&lt;/pre&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;The two diagonals of each 2 × 2 cell whose top-left pixel is (x, y): Gx(x, y) = |P(x + 1, y + 1) − P(x, y)| (the falling diagonal) and Gy(x, y) = |P(x + 1, y) − P(x, y + 1)| (the rising diagonal). It finds diagonal edges as well as straight ones, and with only two pixels a difference it is sharp but sensitive to noise.&lt;/p&gt;</source>
        <translation>&lt;p&gt;دو قطر هر خانهٔ ۲ × ۲ که پیکسل بالا و چپ آن (x, y) است: Gx قطر نزولی و Gy قطر صعودی:&lt;/p&gt;&lt;pre dir=&quot;ltr&quot;&gt;Gx(x, y) = |P(x + 1, y + 1) − P(x, y)|
Gy(x, y) = |P(x + 1, y) − P(x, y + 1)|&lt;/pre&gt;&lt;p&gt;این روش لبه‌های مورب را هم مانند لبه‌های راست می‌یابد و چون هر تفاضل تنها دو پیکسل دارد، تیز است اما به نویز حساس.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Gx is the column of three pixels to the right minus the column of three to the left; Gy is the row of three below minus the row of three above. All six neighbours weigh 1 (the textbook Sobel kernel counts the middle ones twice). Each side adds up three pixels, so the results are about three times stronger than the ordinary derivative&apos;s and the noise of single pixels is averaged away.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Gx ستون سه‌پیکسلی سمت راست منهای ستون سه‌پیکسلی سمت چپ است؛ Gy سطر سه‌پیکسلی پایین منهای سطر سه‌پیکسلی بالا. هر شش همسایه وزن ۱ دارند (هستهٔ سوبل کتاب‌ها پیکسل‌های میانی را دو بار می‌شمارد). هر سو سه پیکسل را جمع می‌کند، پس نتیجه‌ها حدود سه برابر قوی‌تر از مشتق معمولی‌اند و نویز تک‌پیکسل‌ها با میانگین‌گیری از میان می‌رود.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Each pixel becomes the mean of the 3 × 3 block around it: the sum divided by 9, rounded toward zero (a block adding up to 17 gives 1, not 2). The result is a slightly blurred picture: averaging is the opposite of taking differences, which is why the menu calls it integration. This window has no Gx or Gy.&lt;/p&gt;</source>
        <translation>&lt;p&gt;هر پیکسل میانگین بلوک ۳ × ۳ پیرامونش می‌شود: جمع تقسیم بر ۹، گرد شده به سوی صفر (بلوکی با جمع ۱۷ عدد ۱ می‌دهد، نه ۲). نتیجه تصویری اندکی تار است: میانگین‌گیری وارونِ تفاضل‌گیری است و از همین رو منو آن را انتگرال‌گیری می‌نامد. این پنجره Gx و Gy ندارد.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>operations</name>
    <message>
        <source>Ordinary derivative</source>
        <translation>مشتق معمولی</translation>
    </message>
    <message>
        <source>Roberts cross</source>
        <translation>صلیب رابرتس</translation>
    </message>
    <message>
        <source>Sobel (3 × 3 column and row difference)</source>
        <translation>سوبل (تفاضل ستون و سطر ۳ × ۳)</translation>
    </message>
    <message>
        <source>Averaging (3 × 3 mean)</source>
        <translation>میانگین‌گیری (میانگین ۳ × ۳)</translation>
    </message>
</context>
<context>
    <name>patterns</name>
    <message>
        <source>the built-in greyscale photograph</source>
        <translation>عکس خاکستری درونی برنامه</translation>
    </message>
    <message>
        <source>black left half, white right half</source>
        <translation>نیمهٔ چپ سیاه، نیمهٔ راست سفید</translation>
    </message>
    <message>
        <source>black top half, white bottom half</source>
        <translation>نیمهٔ بالا سیاه، نیمهٔ پایین سفید</translation>
    </message>
    <message>
        <source>black above the falling diagonal, white from it down</source>
        <translation>بالای قطر نزولی سیاه، از خود قطر به پایین سفید</translation>
    </message>
    <message>
        <source>grey rising by one level a column, 0 to 225</source>
        <translation>خاکستری که در هر ستون یک درجه بالا می‌رود، از ۰ تا ۲۲۵</translation>
    </message>
    <message>
        <source>one white pixel at (113, 113) on black</source>
        <translation>یک پیکسل سفید در ‪(۱۱۳, ۱۱۳)‬ روی سیاه</translation>
    </message>
    <message>
        <source>black and white squares of 16 pixels</source>
        <translation>مربع‌های سیاه و سفید ۱۶ پیکسلی</translation>
    </message>
    <message>
        <source>a white disc of radius 80 on black</source>
        <translation>قرصی سفید به شعاع ۸۰ روی سیاه</translation>
    </message>
    <message>
        <source>random greys, the same every time</source>
        <translation>خاکستری‌های تصادفی، هر بار همان‌ها</translation>
    </message>
    <message>
        <source>white, yellow, cyan, green, magenta, red, blue, black</source>
        <translation>سفید، زرد، فیروزه‌ای، سبز، ارغوانی، قرمز، آبی، سیاه</translation>
    </message>
</context>
<context>
    <name>picture_file</name>
    <message>
        <source>edgelab cannot open “%1”: %2.</source>
        <translation>برنامهٔ edgelab نمی‌تواند «‪%1‬» را باز کند: %2.</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>چنین پرونده‌ای وجود ندارد</translation>
    </message>
    <message>
        <source>it is a folder, not a picture</source>
        <translation>این یک پوشه است، نه تصویر</translation>
    </message>
    <message>
        <source>it is not an ordinary file</source>
        <translation>این یک پروندهٔ معمولی نیست</translation>
    </message>
    <message>
        <source>you are not allowed to read it</source>
        <translation>اجازهٔ خواندن آن را ندارید</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>پرونده خالی است</translation>
    </message>
    <message>
        <source>the picture is %1 × %2 pixels, and edgelab opens pictures of up to %3 megapixels</source>
        <translation>تصویر ‪%1 × %2‬ پیکسل است و edgelab تصویرهای تا %3 مگاپیکسل را باز می‌کند</translation>
    </message>
    <message>
        <source>the picture is damaged or incomplete (%1)</source>
        <translation>تصویر آسیب دیده یا ناقص است (‪%1‬)</translation>
    </message>
    <message>
        <source>the picture is incomplete: the file ends early</source>
        <translation>تصویر ناقص است: پرونده پیش از پایان تصویر تمام می‌شود</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>تصویرها (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>همهٔ پرونده‌ها (*)</translation>
    </message>
    <message>
        <source>it is not a picture in any format edgelab reads (%1)</source>
        <translation>تصویری در هیچ‌یک از قالب‌هایی که edgelab می‌خواند نیست (%1)</translation>
    </message>
</context>
<context>
    <name>saving</name>
    <message>
        <source>edgelab cannot save “%1”: it saves PNG, BMP and JPEG pictures (name the file .png, .bmp or .jpg).</source>
        <translation>برنامهٔ edgelab نمی‌تواند «‪%1‬» را ذخیره کند: تصویرها را تنها با قالب PNG، BMP و JPEG ذخیره می‌کند (نام پرونده را به .png، .bmp یا .jpg ختم کنید).</translation>
    </message>
    <message>
        <source>edgelab cannot save “%1”: %2.</source>
        <translation>برنامهٔ edgelab نمی‌تواند «‪%1‬» را ذخیره کند: ‪%2‬.</translation>
    </message>
    <message>
        <source>edgelab cannot save “%1”: %2. Any earlier file of that name is unchanged.</source>
        <translation>برنامهٔ edgelab نمی‌تواند «‪%1‬» را ذخیره کند: ‪%2‬. پروندهٔ پیشین با همین نام دست نخورده مانده است.</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>تصویر PNG (*.png)</translation>
    </message>
    <message>
        <source>BMP picture (*.bmp)</source>
        <translation>تصویر BMP (*.bmp)</translation>
    </message>
    <message>
        <source>JPEG picture (*.jpg *.jpeg)</source>
        <translation>تصویر JPEG (*.jpg *.jpeg)</translation>
    </message>
</context>
</TS>
