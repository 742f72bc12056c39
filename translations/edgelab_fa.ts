<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa_IR">
<context>
    <name>Corners</name>
    <message>
        <source>Source</source>
        <translation>مبدأ</translation>
    </message>
    <message>
        <source>R (k = %1 / 100)</source>
        <translation>R (k = %1 / ۱۰۰)</translation>
    </message>
    <message>
        <source>Corners: %1</source>
        <translation>گوشه‌ها: %1</translation>
    </message>
</context>
<context>
    <name>CornersWindow</name>
    <message>
        <source>Absolute value</source>
        <translation>قدر مطلق</translation>
    </message>
    <message>
        <source>Below 0 as 0</source>
        <translation>زیر ۰ همان ۰</translation>
    </message>
    <message>
        <source>Offset by 128</source>
        <translation>افزودن ۱۲۸</translation>
    </message>
    <message>
        <source>Stretched to 0 … 255</source>
        <translation>گستردن به ۰ … ۲۵۵</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>گوشه‌ها</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>‏پنجره‏ (&amp;W)</translation>
    </message>
    <message>
        <source>&amp;k</source>
        <translation>‏k‏ (&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Threshold</source>
        <translation>‏آستانه‏ (&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Products</source>
        <translation>‏حاصل‌ضرب‌ها‏ (&amp;P)</translation>
    </message>
    <message>
        <source>Corners (computing…)</source>
        <translation>گوشه‌ها (در حال محاسبه…)</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Open a picture</source>
        <translation>باز کردن یک تصویر</translation>
    </message>
    <message>
        <source>Save the picture of %1</source>
        <translation>ذخیرهٔ تصویر %1</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>ذخیره شد: %1</translation>
    </message>
    <message>
        <source>Save all panes as one sheet</source>
        <translation>ذخیرهٔ همهٔ قاب‌ها در یک برگه</translation>
    </message>
</context>
<context>
    <name>EdgePipeline</name>
    <message>
        <source>Edge pipeline</source>
        <translation>خط لوله لبه</translation>
    </message>
    <message>
        <source>Direction:</source>
        <translation>جهت:</translation>
    </message>
    <message>
        <source>&amp;Smoothing</source>
        <translation>‏هموارسازی‏ (&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Low</source>
        <translation>‏پایین‏ (&amp;L)</translation>
    </message>
    <message>
        <source>&amp;High</source>
        <translation>‏بالا‏ (&amp;H)</translation>
    </message>
    <message>
        <source>low must be below high</source>
        <translation>پایین باید کمتر از بالا باشد</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>مبدأ</translation>
    </message>
    <message>
        <source>Smoothed (σ %1)</source>
        <translation>هموارشده (σ %1)</translation>
    </message>
    <message>
        <source>Magnitude (%1)</source>
        <translation>بزرگی (%1)</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>جهت</translation>
    </message>
    <message>
        <source>Thinned (%1)</source>
        <translation>نازک‌شده (%1)</translation>
    </message>
    <message>
        <source>Thresholds (%1, %2)</source>
        <translation>آستانه‌ها (%1، %2)</translation>
    </message>
    <message>
        <source>Edges</source>
        <translation>لبه‌ها</translation>
    </message>
    <message>
        <source>low</source>
        <translation>پایین</translation>
    </message>
    <message>
        <source>high</source>
        <translation>بالا</translation>
    </message>
    <message>
        <source>σ in tenths</source>
        <translation>σ به دهم</translation>
    </message>
    <message>
        <source>Edge pipeline (computing…)</source>
        <translation>خط لوله لبه (در حال محاسبه…)</translation>
    </message>
    <message>
        <source>Accumulator (%1)</source>
        <translation>انباره‌ی رأی‌ها (%1)</translation>
    </message>
    <message>
        <source>Lines (%1 kept)</source>
        <translation>خط‌ها (%1 نگه داشته)</translation>
    </message>
    <message>
        <source>Straight l&amp;ines</source>
        <translation>‏خط‌های راست‏ (&amp;I)</translation>
    </message>
    <message>
        <source>The straight lines through the edges, found by their votes</source>
        <translation>خط‌های راستی که از لبه‌ها می‌گذرند، یافته با رأی‌هایشان</translation>
    </message>
    <message>
        <source>at least</source>
        <translation>دست‌کم</translation>
    </message>
    <message>
        <source>A line&apos;s votes (else half the most):</source>
        <translation>رأی‌های یک خط (وگرنه نیمی از بیشترین):</translation>
    </message>
    <message>
        <source>&amp;Most lines</source>
        <translation>‏بیشترین خط‌ها‏ (&amp;M)</translation>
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
    <message>
        <source>value %1</source>
        <translation>مقدار %1</translation>
    </message>
    <message>
        <source>red %1, green %2, blue %3</source>
        <translation>قرمز %1، سبز %2، آبی %3</translation>
    </message>
    <message>
        <source>pixel %1: %2</source>
        <translation>پیکسل %1: %2</translation>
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
    <name>Histogram</name>
    <message>
        <source>value</source>
        <translation>مقدار</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>پیکسل‌ها</translation>
    </message>
    <message>
        <source>&amp;Pane:</source>
        <translation>‏قاب‏ (&amp;P):</translation>
    </message>
    <message>
        <source>Histogram: %1 · %2</source>
        <translation>هیستوگرام: %1 · %2</translation>
    </message>
    <message>
        <source>pixels of each value</source>
        <translation>پیکسل‌های هر مقدار</translation>
    </message>
    <message>
        <source>%1 = %2</source>
        <translation>%1 = %2</translation>
    </message>
    <message>
        <source>Drag a threshold&apos;s mark to move it</source>
        <translation>نشانهٔ آستانه را بکشید تا جابه‌جا شود</translation>
    </message>
    <message>
        <source>PNG picture (*.png);;SVG drawing (*.svg)</source>
        <translation>تصویر PNG (*.png);;نقشهٔ SVG (*.svg)</translation>
    </message>
    <message>
        <source>Histogram chart</source>
        <translation>نمودار هیستوگرام</translation>
    </message>
    <message>
        <source>Save the histogram</source>
        <translation>ذخیرهٔ هیستوگرام</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>ذخیره شد: %1</translation>
    </message>
    <message>
        <source>between-class variance</source>
        <translation>واریانس میان‌دسته‌ای</translation>
    </message>
    <message>
        <source>w0·w1·(μ0 − μ1)² of each T</source>
        <translation>‎w0·w1·(μ0 − μ1)²‎ برای هر T</translation>
    </message>
    <message>
        <source>its largest, at T = %1</source>
        <translation>بیشینهٔ آن، در T = %1</translation>
    </message>
</context>
<context>
    <name>KernelEditor</name>
    <message>
        <source>&amp;Size</source>
        <translation>‏ابعاد‏ (&amp;S)</translation>
    </message>
    <message>
        <source>Anchor</source>
        <translation>لنگر</translation>
    </message>
    <message>
        <source>weight at column %1, row %2</source>
        <translation>وزن در ستون %1، سطر %2</translation>
    </message>
    <message>
        <source>kernel width</source>
        <translation>پهنای هسته</translation>
    </message>
    <message>
        <source>kernel height</source>
        <translation>بلندی هسته</translation>
    </message>
    <message>
        <source>anchor column</source>
        <translation>ستون لنگر</translation>
    </message>
    <message>
        <source>anchor row</source>
        <translation>سطر لنگر</translation>
    </message>
</context>
<context>
    <name>KernelLab</name>
    <message>
        <source>Kernel lab</source>
        <translation>آزمایشگاه هسته</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>مبدأ</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>نتیجه</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>آستانه</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>جهت</translation>
    </message>
    <message>
        <source>&amp;Preset</source>
        <translation>‏پیش‌تنظیم‏ (&amp;P)</translation>
    </message>
    <message>
        <source>A &amp;pair: Gx and Gy</source>
        <translation>‏یک جفت: Gx و Gy‏ (&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Divisor</source>
        <translation>‏مقسوم‌علیه‏ (&amp;D)</translation>
    </message>
    <message>
        <source>toward zero</source>
        <translation>به سوی صفر</translation>
    </message>
    <message>
        <source>to the nearest</source>
        <translation>به نزدیک‌ترین</translation>
    </message>
    <message>
        <source>&amp;Rounding</source>
        <translation>‏گرد کردن‏ (&amp;R)</translation>
    </message>
    <message>
        <source>absolute value</source>
        <translation>قدر مطلق</translation>
    </message>
    <message>
        <source>below 0 taken as 0</source>
        <translation>زیر ۰ همان ۰</translation>
    </message>
    <message>
        <source>add 128</source>
        <translation>افزودن ۱۲۸</translation>
    </message>
    <message>
        <source>stretch to 0 … 255</source>
        <translation>گستردن به ۰ … ۲۵۵</translation>
    </message>
    <message>
        <source>&amp;Mapping</source>
        <translation>‏نگاشت‏ (&amp;M)</translation>
    </message>
    <message>
        <source>Ma&amp;gnitude</source>
        <translation>‏بزرگی G‏ (&amp;G)</translation>
    </message>
    <message>
        <source>the Gx and Gy panes</source>
        <translation>قاب‌های Gx و Gy</translation>
    </message>
    <message>
        <source>the sums</source>
        <translation>مجموع‌ها</translation>
    </message>
    <message>
        <source>G &amp;from</source>
        <translation>‏G از‏ (&amp;F)</translation>
    </message>
    <message>
        <source>a direction pane</source>
        <translation>یک قاب جهت</translation>
    </message>
    <message>
        <source>white outside</source>
        <translation>بیرون سفید</translation>
    </message>
    <message>
        <source>black outside</source>
        <translation>بیرون سیاه</translation>
    </message>
    <message>
        <source>the edge pixel repeated</source>
        <translation>تکرار پیکسل لبه</translation>
    </message>
    <message>
        <source>reflected</source>
        <translation>بازتاب</translation>
    </message>
    <message>
        <source>wrapped</source>
        <translation>پیچیده به آن سو</translation>
    </message>
    <message>
        <source>undrawn</source>
        <translation>کشیده‌نشده</translation>
    </message>
    <message>
        <source>&amp;Border</source>
        <translation>‏لبه‏ (&amp;B)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>هیچ</translation>
    </message>
    <message>
        <source>Gaussian, σ</source>
        <translation>گاوسی، σ</translation>
    </message>
    <message>
        <source>salt and pepper, %</source>
        <translation>نمک و فلفل، ٪</translation>
    </message>
    <message>
        <source>&amp;Noise</source>
        <translation>‏نویز‏ (&amp;N)</translation>
    </message>
    <message>
        <source>S&amp;eed</source>
        <translation>‏بذر‏ (&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Threshold</source>
        <translation>‏آستانه‏ (&amp;T)</translation>
    </message>
    <message>
        <source>Open setup…</source>
        <translation>باز کردن تنظیم…</translation>
    </message>
    <message>
        <source>Save setup…</source>
        <translation>ذخیرهٔ تنظیم…</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>اجرا</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>بازگشت</translation>
    </message>
    <message>
        <source>your own</source>
        <translation>از آنِ خودتان</translation>
    </message>
    <message>
        <source>Kernel</source>
        <translation>هسته</translation>
    </message>
    <message>
        <source>Noise amount</source>
        <translation>مقدار نویز</translation>
    </message>
    <message>
        <source>A threshold pane</source>
        <translation>یک قاب آستانه</translation>
    </message>
    <message>
        <source>Threshold value</source>
        <translation>مقدار آستانه</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>divisor: %1</source>
        <translation>مقسوم‌علیه: %1</translation>
    </message>
    <message>
        <source>rounding</source>
        <translation>گرد کردن</translation>
    </message>
    <message>
        <source>mapping</source>
        <translation>نگاشت</translation>
    </message>
    <message>
        <source>magnitude</source>
        <translation>بزرگی</translation>
    </message>
    <message>
        <source>G from</source>
        <translation>G از</translation>
    </message>
    <message>
        <source>border</source>
        <translation>لبه</translation>
    </message>
    <message>
        <source>%1 also set %2.</source>
        <translation>%1 این‌ها را هم تنظیم کرد: %2.</translation>
    </message>
    <message>
        <source>Kernel lab (computing…)</source>
        <translation>آزمایشگاه هسته (در حال محاسبه…)</translation>
    </message>
    <message>
        <source>Zero crossings</source>
        <translation>گذرهای صفر</translation>
    </message>
    <message>
        <source>Frequency response</source>
        <translation>پاسخ بسامدی</translation>
    </message>
    <message>
        <source>Response of Gx</source>
        <translation>پاسخ Gx</translation>
    </message>
    <message>
        <source>Response of Gy</source>
        <translation>پاسخ Gy</translation>
    </message>
    <message>
        <source>weighted sum</source>
        <translation>مجموع وزن‌دار</translation>
    </message>
    <message>
        <source>median</source>
        <translation>میانه</translation>
    </message>
    <message>
        <source>minimum</source>
        <translation>کمینه</translation>
    </message>
    <message>
        <source>maximum</source>
        <translation>بیشینه</translation>
    </message>
    <message>
        <source>range: maximum − minimum</source>
        <translation>دامنه: بیشینه − کمینه</translation>
    </message>
    <message>
        <source>A rank filter sorts the values under the cells whose weight is not 0</source>
        <translation>پالایهٔ رتبه‌ای مقدارهای زیر خانه‌هایی را که وزنشان ۰ نیست مرتب می‌کند</translation>
    </message>
    <message>
        <source>&amp;Operation</source>
        <translation>‏عمل‏ (&amp;O)</translation>
    </message>
    <message>
        <source>Otsu</source>
        <translation>اوتسو</translation>
    </message>
    <message>
        <source>T chosen from the result&apos;s histogram: the T that best splits its values into two classes</source>
        <translation>T برگزیده از هیستوگرام نتیجه: T‌ای که مقدارهایش را به بهترین شکل دو دسته می‌کند</translation>
    </message>
    <message>
        <source>A zero crossings pane</source>
        <translation>یک قاب گذرهای صفر</translation>
    </message>
    <message>
        <source>The least step across zero</source>
        <translation>کمترین گام از روی صفر</translation>
    </message>
    <message>
        <source>How far the sum must step down past 0 to a neighbour</source>
        <translation>مجموع تا همسایه دست‌کم چه اندازه باید از ۰ پایین‌تر برود</translation>
    </message>
    <message>
        <source>&amp;Zero crossings</source>
        <translation>‏گذرهای صفر‏ (&amp;Z)</translation>
    </message>
    <message>
        <source>frequency response</source>
        <translation>پاسخ بسامدی</translation>
    </message>
    <message>
        <source>Otsu&apos;s T for this result: %1</source>
        <translation>T اوتسو برای این نتیجه: %1</translation>
    </message>
    <message>
        <source>on</source>
        <translation>روشن</translation>
    </message>
    <message>
        <source>off</source>
        <translation>خاموش</translation>
    </message>
    <message>
        <source>operation</source>
        <translation>عمل</translation>
    </message>
    <message>
        <source>the pair</source>
        <translation>جفت</translation>
    </message>
    <message>
        <source>the direction pane</source>
        <translation>قاب جهت</translation>
    </message>
    <message>
        <source>noise: %1</source>
        <translation>نویز: %1</translation>
    </message>
    <message>
        <source>noise: %1 %2, seed %3</source>
        <translation>نویز: %1 %2، بذر %3</translation>
    </message>
    <message>
        <source>threshold: off</source>
        <translation>آستانه: خاموش</translation>
    </message>
    <message>
        <source>threshold: Otsu&apos;s</source>
        <translation>آستانه: به روش اوتسو</translation>
    </message>
    <message>
        <source>threshold: %1</source>
        <translation>آستانه: %1</translation>
    </message>
    <message>
        <source>zero crossings: %1</source>
        <translation>گذرهای صفر: %1</translation>
    </message>
    <message>
        <source>zero crossings: off</source>
        <translation>گذرهای صفر: خاموش</translation>
    </message>
</context>
<context>
    <name>LabDesk</name>
    <message>
        <source>edgelab setup (*.json)</source>
        <translation>تنظیم edgelab (*.json)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>همهٔ پرونده‌ها (*)</translation>
    </message>
    <message>
        <source>Open a setup</source>
        <translation>باز کردن یک تنظیم</translation>
    </message>
    <message>
        <source>Save the setup</source>
        <translation>ذخیرهٔ تنظیم</translation>
    </message>
    <message>
        <source>Saved the setup to %1</source>
        <translation>تنظیم در %1 ذخیره شد</translation>
    </message>
</context>
<context>
    <name>LabWindow</name>
    <message>
        <source>Pause</source>
        <translation>مکث</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>اجرا</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>ادامه</translation>
    </message>
    <message>
        <source>&amp;Fit to 226 × 226</source>
        <translation>‏جا دادن در ۲۲۶ × ۲۲۶‏ (&amp;F)</translation>
    </message>
    <message>
        <source>Work on the picture&apos;s centred square, shrunk to 226 × 226 as the four designed windows show it, rather than on the whole picture at its own size.</source>
        <translation>کار روی مربع میانی تصویر، کوچک‌شده به ۲۲۶ × ۲۲۶ همان‌گونه که چهار پنجرهٔ طراحی‌شده نشانش می‌دهند، به جای کل تصویر با ابعاد خودش.</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>بازگشت</translation>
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
        <source>%1 · rows %2 to %3 of %4 · %5</source>
        <translation>%1 · سطرهای %2 تا %3 از %4 · %5</translation>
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
    <name>Quiz</name>
    <message>
        <source>Quiz: %1</source>
        <translation>آزمونک: %1</translation>
    </message>
    <message>
        <source>&amp;Your answer:</source>
        <translation>‏پاسخ شما‏ (&amp;Y):</translation>
    </message>
    <message>
        <source>Enter: check, then the next question · Esc: close</source>
        <translation>Enter: بررسی، سپس پرسش بعدی · Esc: بستن</translation>
    </message>
    <message>
        <source>No answers yet</source>
        <translation>هنوز پاسخی نیست</translation>
    </message>
    <message>
        <source>%1 of %2 right</source>
        <translation>%1 از %2 درست</translation>
    </message>
    <message>
        <source>Nothing here to ask about: run the window first.</source>
        <translation>اینجا چیزی برای پرسیدن نیست: نخست پنجره را اجرا کنید.</translation>
    </message>
    <message>
        <source>%1 · pixel %2</source>
        <translation>%1 · پیکسل %2</translation>
    </message>
    <message>
        <source>What is the value of this %1 pixel? Type one number.</source>
        <translation>مقدار این پیکسل %1 چیست؟ یک عدد بنویسید.</translation>
    </message>
    <message>
        <source>What is the value of this %1 pixel? Type three numbers: red, green and blue.</source>
        <translation>مقدار این پیکسل %1 چیست؟ سه عدد بنویسید: قرمز، سبز و آبی.</translation>
    </message>
    <message>
        <source>Type one whole number, then Enter.</source>
        <translation>یک عدد درست بنویسید، سپس Enter.</translation>
    </message>
    <message>
        <source>Type three whole numbers (red green blue), then Enter.</source>
        <translation>سه عدد درست بنویسید (قرمز سبز آبی)، سپس Enter.</translation>
    </message>
    <message>
        <source>Right.</source>
        <translation>درست است.</translation>
    </message>
    <message>
        <source>Not quite: the value is %1.</source>
        <translation>نه کاملاً: مقدار %1 است.</translation>
    </message>
    <message>
        <source>%1 is none of the usual slips: compare it with the steps below</source>
        <translation>%1 هیچ‌یک از لغزش‌های معمول نیست: آن را با گام‌های زیر بسنجید</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Enter for the next question.</source>
        <translation>Enter برای پرسش بعدی.</translation>
    </message>
    <message>
        <source>the value before the cut at 255</source>
        <translation>مقدار پیش از بریدن در ۲۵۵</translation>
    </message>
    <message>
        <source>the difference taken the other way round</source>
        <translation>تفاضل به ترتیب وارونه</translation>
    </message>
    <message>
        <source>the sum with the sign of one term missed</source>
        <translation>مجموع با علامت نادرست یکی از جمله‌ها</translation>
    </message>
    <message>
        <source>the division rounded the other way</source>
        <translation>تقسیم گرد شده به سوی دیگر</translation>
    </message>
    <message>
        <source>%1 is what G gives with %2 of its %3</source>
        <translation>%1 همان G است با %2 در %3 آن</translation>
    </message>
    <message>
        <source>Gx</source>
        <translation>Gx</translation>
    </message>
    <message>
        <source>Gy</source>
        <translation>Gy</translation>
    </message>
    <message>
        <source>%1 is the sum with the sign of %2 missed</source>
        <translation>%1 مجموع است با علامت نادرست %2</translation>
    </message>
    <message>
        <source>%1 is %2</source>
        <translation>%1 یعنی %2</translation>
    </message>
    <message>
        <source>the value with the other sign</source>
        <translation>همان مقدار با نشانهٔ وارونه</translation>
    </message>
    <message>
        <source>the middle of the values before they are sorted</source>
        <translation>میانهٔ مقدارها پیش از مرتب‌شدن</translation>
    </message>
    <message>
        <source>the value one place after the median&apos;s in the sorted values</source>
        <translation>مقدار یک جایگاه پس از میانه در مقدارهای مرتب‌شده</translation>
    </message>
    <message>
        <source>the value at the other end of the sorted values</source>
        <translation>مقدار سرِ دیگرِ مقدارهای مرتب‌شده</translation>
    </message>
    <message>
        <source>%1 is the determinant alone, k&apos;s term left out</source>
        <translation>%1 تنها دترمینان است، بی جملهٔ k</translation>
    </message>
    <message>
        <source>%1 is R with %2 taken for %3</source>
        <translation>%1 همان R است با %2 به جای %3</translation>
    </message>
    <message>
        <source>%1 is R with Sxy not squared</source>
        <translation>%1 همان R است بی آنکه Sxy به توان دو رسیده باشد</translation>
    </message>
    <message>
        <source>%1 is R with the trace %2 not squared</source>
        <translation>%1 همان R است بی آنکه اثر %2 به توان دو رسیده باشد</translation>
    </message>
    <message>
        <source>%1 is R with k&apos;s term added, not subtracted</source>
        <translation>%1 همان R است با جملهٔ k افزوده، نه کاسته</translation>
    </message>
    <message>
        <source>%1 is %2, not divided by %3</source>
        <translation>%1 همان %2 است، بی تقسیم بر %3</translation>
    </message>
    <message>
        <source>%1 is R with the sign of one cell&apos;s Ix × Iy missed: %2</source>
        <translation>%1 همان R است با علامت نادرست Ix × Iy یک خانه: %2</translation>
    </message>
    <message>
        <source>Type R, as in %1.</source>
        <translation>R را بنویسید، مانند %1.</translation>
    </message>
    <message>
        <source>Type R as a number, as in %1, then Enter.</source>
        <translation>R را به صورت عدد بنویسید، مانند %1، سپس Enter.</translation>
    </message>
    <message>
        <source>Not quite: R is %1.</source>
        <translation>نه کاملاً: R برابر %1 است.</translation>
    </message>
    <message>
        <source>R has at most two decimals, as k is K / 100.</source>
        <translation>R حداکثر دو رقم اعشار دارد، چون k برابر K / 100 است.</translation>
    </message>
</context>
<context>
    <name>RowProfile</name>
    <message>
        <source>Row profile: %1</source>
        <translation>نیم‌رخ سطر: %1</translation>
    </message>
    <message>
        <source>column</source>
        <translation>ستون</translation>
    </message>
    <message>
        <source>value</source>
        <translation>مقدار</translation>
    </message>
    <message>
        <source>&amp;Column profile instead of a row</source>
        <translation>‏نیم‌رخ ستون به جای سطر‏ (&amp;C)</translation>
    </message>
    <message>
        <source>Arrow keys: another row or column, and the pixel along it</source>
        <translation>کلیدهای جهت: سطر یا ستون دیگر، و پیکسل در راستای آن</translation>
    </message>
    <message>
        <source>column %1, pixel %2</source>
        <translation>ستون %1، پیکسل %2</translation>
    </message>
    <message>
        <source>row %1, pixel %2</source>
        <translation>سطر %1، پیکسل %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1، %2</translation>
    </message>
    <message>
        <source>pixel</source>
        <translation>پیکسل</translation>
    </message>
    <message>
        <source>row</source>
        <translation>سطر</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>ستون %1</translation>
    </message>
    <message>
        <source>Row %1</source>
        <translation>سطر %1</translation>
    </message>
    <message>
        <source>PNG picture (*.png);;SVG drawing (*.svg)</source>
        <translation>تصویر PNG (*.png);;نقشهٔ SVG (*.svg)</translation>
    </message>
    <message>
        <source>Row profile chart</source>
        <translation>نمودار نیم‌رخ سطر</translation>
    </message>
    <message>
        <source>Save the profile</source>
        <translation>ذخیرهٔ نیم‌رخ</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>ذخیره شد: %1</translation>
    </message>
</context>
<context>
    <name>Teacher</name>
    <message>
        <source>Zoom in (for a projector)</source>
        <translation>بزرگ‌نمایی (برای پروژکتور)</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>کوچک‌نمایی</translation>
    </message>
    <message>
        <source>The zoom is at its largest, %1.</source>
        <translation>بزرگ‌نمایی در بیشترین اندازهٔ خود است، %1.</translation>
    </message>
    <message>
        <source>The zoom is at its smallest, %1.</source>
        <translation>بزرگ‌نمایی در کمترین اندازهٔ خود است، %1.</translation>
    </message>
    <message>
        <source>The zoom is unchanged: edgelab could not keep the lab&apos;s setup for the new start (%1).</source>
        <translation>بزرگ‌نمایی تغییر نکرد: edgelab نتوانست چیدمان آزمایشگاه را برای آغاز دوباره نگه دارد (%1).</translation>
    </message>
    <message>
        <source>Fit the projector</source>
        <translation>جا دادن در پروژکتور</translation>
    </message>
    <message>
        <source>The zoom is at the largest at which the windows fit this screen, %1.</source>
        <translation>بزرگ‌نمایی در بیشترین اندازه‌ای است که پنجره‌ها در این صفحه جا می‌شوند، %1.</translation>
    </message>
    <message>
        <source>The windows already fit this screen at their largest, %1.</source>
        <translation>پنجره‌ها هم‌اکنون در بزرگ‌ترین اندازهٔ خود در این صفحه جا شده‌اند، %1.</translation>
    </message>
    <message>
        <source>The zoom is unchanged: edgelab could not keep the window&apos;s setup for the new start (%1).</source>
        <translation>بزرگ‌نمایی تغییر نکرد: edgelab نتوانست چیدمان این پنجره را برای آغاز دوباره نگه دارد (%1).</translation>
    </message>
</context>
<context>
    <name>command_line</name>
    <message>
        <source>edgelab cannot write to the folder “%1”.</source>
        <translation>برنامهٔ edgelab نمی‌تواند در پوشهٔ «⁦‎%1⁩» بنویسد.</translation>
    </message>
    <message>
        <source>edgelab: there is no pixel %1 in this window</source>
        <translation>edgelab: پیکسل ⁦‎%1⁩ در این پنجره نیست</translation>
    </message>
    <message>
        <source>Watch classic edge filters and a mean filter work on a picture.
With no option, the windows open on the built-in photograph.</source>
        <translation>ببینید فیلترهای کلاسیک لبه‌یابی و فیلتر میانگین با یک تصویر چه می‌کنند.
بدون گزینه، پنجره‌ها با عکس درونی برنامه باز می‌شوند.</translation>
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
        <translation>آرگومان ناخواستهٔ «⁦‎%1⁩»</translation>
    </message>
    <message>
        <source>--lang takes fa or en</source>
        <translation>--lang مقدار fa یا en می‌گیرد</translation>
    </message>
    <message>
        <source>unknown operation “%1”; use one of %2</source>
        <translation>عمل ناشناختهٔ «⁦‎%1⁩»؛ یکی از ⁦‎%2⁩ را به کار ببرید</translation>
    </message>
    <message>
        <source>--explain takes PANE:X,Y with PANE gx, gy or g, as in g:113,40</source>
        <translation>--explain به شکل PANE:X,Y است و PANE یکی از gx، gy یا g است، مانند g:113,40</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 یا %2</translation>
    </message>
    <message>
        <source>--explain takes PANE:X,Y with PANE %1, as in %2:113,40</source>
        <translation>‎--explain‎ مقدار PANE:X,Y می‌گیرد که PANE یکی از %1 است، مانند ‎%2:113,40‎</translation>
    </message>
    <message>
        <source>--explain takes STAGE:X,Y with STAGE %1, as in %2:40,60</source>
        <translation>‎--explain‎ مقدار STAGE:X,Y می‌گیرد که STAGE یکی از %1 است، مانند ‎%2:40,60‎</translation>
    </message>
    <message>
        <source>--out and --explain need --export</source>
        <translation>--out و --explain به --export نیاز دارند</translation>
    </message>
    <message>
        <source>With --export lab: a preset (see --list-kernels).</source>
        <translation>با ‎--export lab‎: یک پیش‌تنظیم (‎--list-kernels‎ را ببینید).</translation>
    </message>
    <message>
        <source>With --export lab: the kernel, rows split by ;, as in &quot;1 0 -1; 2 0 -2; 1 0 -1&quot;.</source>
        <translation>با ‎--export lab‎: هسته، سطرها جدا با ;، مانند ‎&quot;1 0 -1; 2 0 -2; 1 0 -1&quot;‎.</translation>
    </message>
    <message>
        <source>With --export lab: the Gy kernel of a pair.</source>
        <translation>با ‎--export lab‎: هستهٔ Gy یک جفت.</translation>
    </message>
    <message>
        <source>The kernel&apos;s cell over the pixel (default: the middle, rounded down).</source>
        <translation>خانه‌ای از هسته که روی پیکسل است (پیش‌فرض: میانه، رو به پایین گرد شده).</translation>
    </message>
    <message>
        <source>What the kernel&apos;s sum is divided by: 1 to 9999.</source>
        <translation>عددی که مجموع هسته بر آن بخش می‌شود: ۱ تا ۹۹۹۹.</translation>
    </message>
    <message>
        <source>How the quotient is rounded.</source>
        <translation>خارج‌قسمت چگونه گرد شود.</translation>
    </message>
    <message>
        <source>How a sum becomes a byte.</source>
        <translation>مجموع چگونه بایت شود.</translation>
    </message>
    <message>
        <source>How a pair&apos;s G is made.</source>
        <translation>G یک جفت چگونه ساخته شود.</translation>
    </message>
    <message>
        <source>G from the Gx and Gy bytes or from the sums.</source>
        <translation>G از بایت‌های Gx و Gy یا از مجموع‌ها.</translation>
    </message>
    <message>
        <source>What a kernel reads outside the picture.</source>
        <translation>هسته بیرون از تصویر چه می‌خواند.</translation>
    </message>
    <message>
        <source>Noise on the source, 0 to 50.</source>
        <translation>نویز روی مبدأ، ۰ تا ۵۰.</translation>
    </message>
    <message>
        <source>With --export lab or canny: also write the setup the options make to FILE, for --setup to read back.</source>
        <translation>با ‎--export lab‎ یا ‎canny‎: تنظیمی را هم که گزینه‌ها می‌سازند در FILE بنویس، تا ‎--setup‎ دوباره آن را بخواند.</translation>
    </message>
    <message>
        <source>--anchor takes X,Y, as in 0,0</source>
        <translation>‎--anchor‎ مقدار X,Y می‌گیرد، مانند ‎0,0‎</translation>
    </message>
    <message>
        <source>--%1: %2</source>
        <translation>‎--%1‎: %2</translation>
    </message>
    <message>
        <source>unknown preset “%1”; --list-kernels lists them</source>
        <translation>پیش‌تنظیم ناشناخته «%1»؛ ‎--list-kernels‎ آن‌ها را فهرست می‌کند</translation>
    </message>
    <message>
        <source>Open the windows on the kernel lab (with --setup, on a setup).</source>
        <translation>پنجره‌ها را روی آزمایشگاه هسته باز کن (با ‎--setup‎، روی یک تنظیم).</translation>
    </message>
    <message>
        <source>List the kernel lab&apos;s presets, one a line.</source>
        <translation>پیش‌تنظیم‌های آزمایشگاه هسته را فهرست کن، هر کدام در یک سطر.</translation>
    </message>
    <message>
        <source>With --export lab and a pair: a direction pane too.</source>
        <translation>با ‎--export lab‎ و یک جفت: یک قاب جهت هم.</translation>
    </message>
    <message>
        <source>the lab&apos;s options go with --export lab</source>
        <translation>گزینه‌های آزمایشگاه با ‎--export lab‎ می‌آیند</translation>
    </message>
    <message>
        <source>Open the windows on the edge pipeline.</source>
        <translation>پنجره‌ها را روی خط لولهٔ لبه باز کن.</translation>
    </message>
    <message>
        <source>With --export canny: the smoothing&apos;s σ, 0.5 to 3.0 (default 1.4).</source>
        <translation>با ‎--export canny‎: σ هموارسازی، ۰٫۵ تا ۳٫۰ (پیش‌فرض ۱٫۴).</translation>
    </message>
    <message>
        <source>With --export canny: the low threshold (default 20).</source>
        <translation>با ‎--export canny‎: آستانهٔ پایین (پیش‌فرض ۲۰).</translation>
    </message>
    <message>
        <source>With --export canny: the high threshold (default 50).</source>
        <translation>با ‎--export canny‎: آستانهٔ بالا (پیش‌فرض ۵۰).</translation>
    </message>
    <message>
        <source>--sigma, --low and --high go with --export canny</source>
        <translation>‎--sigma‎، ‎--low‎ و ‎--high‎ با ‎--export canny‎ می‌آیند</translation>
    </message>
    <message>
        <source>Write a PDF worksheet on OPERATION (as --export takes it) to the file --out names: exercises on result pixels, then their answers with every step.</source>
        <translation>یک کاربرگ PDF دربارهٔ OPERATION (همان‌گونه که --export می‌گیرد) در پرونده‌ای که --out نام می‌برد بنویس: تمرین‌هایی بر پیکسل‌های نتیجه، سپس پاسخ‌هایشان با همهٔ گام‌ها.</translation>
    </message>
    <message>
        <source>With --worksheet: how many exercises, 1 to 24 (default 6).</source>
        <translation>همراه --worksheet: شمار تمرین‌ها، ۱ تا ۲۴ (پیش‌فرض ۶).</translation>
    </message>
    <message>
        <source>--export and --worksheet go one at a time</source>
        <translation>--export و --worksheet را یکی‌یکی بدهید</translation>
    </message>
    <message>
        <source>--pixels goes with --worksheet</source>
        <translation>--pixels همراه --worksheet می‌آید</translation>
    </message>
    <message>
        <source>--pixels takes a whole number from 1 to 24</source>
        <translation>--pixels عددی درست از ۱ تا ۲۴ می‌گیرد</translation>
    </message>
    <message>
        <source>--explain goes with --export</source>
        <translation>--explain همراه --export می‌آید</translation>
    </message>
    <message>
        <source>--worksheet needs --out FILE.pdf</source>
        <translation>--worksheet به ⁦‎--out FILE.pdf⁩ نیاز دارد</translation>
    </message>
    <message>
        <source>The noise&apos;s seed; with --worksheet, also which pixels are asked.</source>
        <translation>بذر نویز؛ همراه --worksheet، پیکسل‌های پرسیده‌شده را نیز تعیین می‌کند.</translation>
    </message>
    <message>
        <source>--zoom goes with the windows, not with --export or --worksheet</source>
        <translation>⁦‎--zoom⁩ با پنجره‌ها می‌آید، نه با ⁦‎--export⁩ یا ⁦‎--worksheet⁩</translation>
    </message>
    <message>
        <source>List the operations --export and --worksheet take, one a line.</source>
        <translation>عمل‌هایی را که ⁦‎--export⁩ و ⁦‎--worksheet⁩ می‌گیرند فهرست کن، هر کدام در یک سطر.</translation>
    </message>
    <message>
        <source>With lab or canny: work on the picture&apos;s centred square shrunk to 226 × 226, as the designed windows do, rather than on the whole picture at its own size.</source>
        <translation>با lab یا canny: کار روی مربع میانی تصویر، کوچک‌شده به ۲۲۶ × ۲۲۶، همان‌گونه که پنجره‌های طراحی‌شده می‌کنند، به جای کل تصویر با ابعاد خودش.</translation>
    </message>
    <message>
        <source>--anchor goes with --kernel or --kernel-y</source>
        <translation>--anchor همراه --kernel یا --kernel-y می‌آید</translation>
    </message>
    <message>
        <source>--seed takes a whole number from 0 to %1</source>
        <translation>--seed عددی درست از ۰ تا %1 می‌گیرد</translation>
    </message>
    <message>
        <source>--picture needs a picture file or a pattern&apos;s name</source>
        <translation>--picture پروندهٔ تصویر یا نام یک الگو می‌خواهد</translation>
    </message>
    <message>
        <source>--save-setup needs a file name</source>
        <translation>‎--save-setup‎ به نام یک پرونده نیاز دارد</translation>
    </message>
    <message>
        <source>A binary edge pane at T, 0 to 255, or otsu to choose T from the result.</source>
        <translation>قاب دودویی لبه در T، ۰ تا ۲۵۵، یا otsu تا T از خود نتیجه برگزیده شود.</translation>
    </message>
    <message>
        <source>Rank the kernel&apos;s cells whose weight is not 0 instead of weighing them: their median, smallest, largest, or largest less smallest.</source>
        <translation>به جای وزن‌دادن، خانه‌های هسته را که وزنشان ۰ نیست رتبه بده: میانه، کوچک‌ترین، بزرگ‌ترین، یا بزرگ‌ترین منهای کوچک‌ترین.</translation>
    </message>
    <message>
        <source>With --rank: a full W × H neighbourhood, 1 to 7 each (default 3x3).</source>
        <translation>با ‎--rank‎: یک همسایگی کامل W × H، هر کدام ۱ تا ۷ (پیش‌فرض ‎3x3‎).</translation>
    </message>
    <message>
        <source>With a single kernel: a pane white where the sum is above 0 and a neighbour&apos;s is below 0, at least T lower (T may be left out: 0).</source>
        <translation>با یک هستهٔ تنها: قابی سفید جایی که مجموع بالای ۰ و مجموع یک همسایه زیر ۰ است، دست‌کم T پایین‌تر (T را می‌توان ننوشت: ۰).</translation>
    </message>
    <message>
        <source>--size goes with --rank</source>
        <translation>‎--size‎ همراه ‎--rank‎ می‌آید</translation>
    </message>
    <message>
        <source>--size and --kernel both give the neighbourhood: give one</source>
        <translation>‎--size‎ و ‎--kernel‎ هر دو همسایگی را می‌دهند: یکی را بدهید</translation>
    </message>
    <message>
        <source>--%1 goes with a weighted sum; a rank filter&apos;s value is a byte already</source>
        <translation>‎--%1‎ با مجموع وزن‌دار می‌آید؛ مقدار پالایهٔ رتبه‌ای خود یک بایت است</translation>
    </message>
    <message>
        <source>--size takes WxH, each from 1 to 7, as in 5x5</source>
        <translation>‎--size‎ مقدار WxH می‌گیرد، هر کدام از ۱ تا ۷، مانند ‎5x5‎</translation>
    </message>
    <message>
        <source>With --export lab: the kernel&apos;s frequency response, |H| of its weights ÷ divisor on a 64 × 64 grid, as response.png (for a pair response-gx.png and response-gy.png).</source>
        <translation>با ‎--export lab‎: پاسخ بسامدی هسته، |H| وزن‌هایش ÷ مقسوم‌علیه روی شبکهٔ ۶۴ × ۶۴، در ‎response.png‎ (برای یک جفت ‎response-gx.png‎ و ‎response-gy.png‎).</translation>
    </message>
    <message>
        <source>--explain takes PANE:X,Y with PANE result, gx, gy, g, threshold, zero-crossings, response, response-gx or response-gy, as in g:113,40</source>
        <translation>‎--explain‎ مقدار PANE:X,Y می‌گیرد که PANE یکی از result، gx، gy، g، threshold، zero-crossings، response، response-gx یا response-gy است، مانند ‎g:113,40‎</translation>
    </message>
    <message>
        <source>No file of an earlier export in “%1” was replaced.</source>
        <translation>هیچ پرونده‌ای از خروجی پیشین در «⁦‎%1⁩» جایگزین نشد.</translation>
    </message>
    <message>
        <source>edgelab cannot save “%1”: %2; of this export only %3 replaced the earlier files.</source>
        <translation>برنامهٔ edgelab نمی‌تواند «⁦‎%1⁩» را ذخیره کند: %2؛ از این خروجی تنها %3 جای پرونده‌های پیشین را گرفت.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>هیچ‌کدام</translation>
    </message>
    <message>
        <source>For a projector: every window N times its size, 1 to 3, cut to the largest that fits the screen; fit: as large as fits (default: the zoom last chosen in the windows, else 1).</source>
        <translation>برای پروژکتور: هر پنجره N برابر اندازهٔ خود، از ۱ تا ۳، کوچک‌شده تا بزرگ‌ترین اندازه‌ای که در صفحه جا شود؛ fit: به بزرگ‌ترین اندازه‌ای که جا شود (پیش‌فرض: آخرین بزرگ‌نمایی برگزیده در پنجره‌ها، وگرنه ۱).</translation>
    </message>
    <message>
        <source>--zoom takes 1, 2, 3 or fit</source>
        <translation>⁦‎--zoom⁩ یکی از ۱، ۲، ۳ یا ⁦‎fit⁩ را می‌گیرد</translation>
    </message>
    <message>
        <source>--%1 takes %2, from %3 to %4</source>
        <translation>‎--%1‎ مقدار %2 از %3 تا %4 می‌گیرد</translation>
    </message>
    <message>
        <source>--%1 stands alone</source>
        <translation>‎--%1‎ باید تنها بیاید</translation>
    </message>
    <message>
        <source>--%1 opens its window: it goes with neither --export nor --worksheet</source>
        <translation>‎--%1‎ پنجرهٔ خود را باز می‌کند: نه با ‎--export‎ می‌آید و نه با ‎--worksheet‎</translation>
    </message>
    <message>
        <source>Compute OPERATION (%1) without a window and write source.png, gx.png, gy.png and g.png (the mean has no gx.png and gy.png; the lab writes result.png for a single kernel, and threshold.png and direction.png when asked; canny writes each stage).</source>
        <translation>OPERATION (%1) را بی‌پنجره حساب کن و source.png، gx.png، gy.png و g.png را بنویس (میانگین gx.png و gy.png ندارد؛ آزمایشگاه برای یک هستهٔ تنها result.png و در صورت خواست threshold.png و direction.png را می‌نویسد؛ canny هر مرحله را می‌نویسد).</translation>
    </message>
    <message>
        <source>--fit goes with --export or --worksheet of %1</source>
        <translation>‎--fit‎ همراه ‎--export‎ یا ‎--worksheet‎ با %1 می‌آید</translation>
    </message>
    <message>
        <source>--setup goes with --lab, --canny or --corners, or --export or --worksheet of %1</source>
        <translation>‎--setup‎ همراه ‎--lab‎، ‎--canny‎ یا ‎--corners‎ می‌آید، یا همراه ‎--export‎ یا ‎--worksheet‎ با %1</translation>
    </message>
    <message>
        <source>--save-setup goes with %1</source>
        <translation>‎--save-setup‎ همراه %1 می‌آید</translation>
    </message>
    <message>
        <source>Usage: edgelab [--export OPERATION [--picture FILE-OR-PATTERN] [--out DIR] [--explain PANE:X,Y]... [%1 options]] | --worksheet OPERATION [--picture FILE-OR-PATTERN] [--pixels N] [--seed S] [--lang fa|en] --out FILE.pdf | %2 | --list-pictures | --list-kernels | --help | --version</source>
        <translation>کاربرد: edgelab [--export OPERATION [--picture FILE-OR-PATTERN] [--out DIR] [--explain PANE:X,Y]... [%1 options]] | --worksheet OPERATION [--picture FILE-OR-PATTERN] [--pixels N] [--seed S] [--lang fa|en] --out FILE.pdf | %2 | --list-pictures | --list-kernels | --help | --version</translation>
    </message>
    <message>
        <source>--%1 takes %2</source>
        <translation>‎--%1‎ مقدار %2 می‌گیرد</translation>
    </message>
    <message>
        <source>--%1 takes a number from %2 to %3, as in %4</source>
        <translation>‎--%1‎ عددی از %2 تا %3 می‌گیرد، مانند ‎%4‎</translation>
    </message>
    <message>
        <source>--%1 takes a whole number from %2 to %3, or %4</source>
        <translation>‎--%1‎ عددی درست از %2 تا %3 یا %4 می‌گیرد</translation>
    </message>
    <message>
        <source>--%1 takes a whole number from %2 to %3</source>
        <translation>‎--%1‎ عددی درست از %2 تا %3 می‌گیرد</translation>
    </message>
    <message>
        <source>--window, --k and --corner-threshold go with --export corners</source>
        <translation>‏--window، ‏--k و ‏--corner-threshold همراه ‎--export corners‎ می‌آیند</translation>
    </message>
    <message>
        <source>--explain takes PANE:X,Y with PANE ixx, iyy, ixy, r or corners, as in corners:40,60</source>
        <translation>‏--explain مقدار PANE:X,Y می‌گیرد که PANE یکی از ixx، iyy، ixy، r یا corners است، مانند corners:40,60</translation>
    </message>
    <message>
        <source>Open the windows on the corners.</source>
        <translation>پنجره‌ها را روی گوشه‌ها باز کن.</translation>
    </message>
    <message>
        <source>With --export corners: the side of the window the products are summed over (default 3).</source>
        <translation>با ‎--export corners‎: ضلع پنجره‌ای که حاصل‌ضرب‌ها روی آن جمع می‌شوند (پیش‌فرض ۳).</translation>
    </message>
    <message>
        <source>With --export corners: k = K / 100 in R, 1 to 25 (default 4).</source>
        <translation>با ‎--export corners‎: ‏k = K / 100 در R، از ۱ تا ۲۵ (پیش‌فرض ۴).</translation>
    </message>
    <message>
        <source>--hough, --votes and --lines go with --export canny</source>
        <translation>‎--hough‎، ‎--votes‎ و ‎--lines‎ با ‎--export canny‎ می‌آیند</translation>
    </message>
    <message>
        <source>--explain takes STAGE:X,Y with STAGE smoothed, magnitude, direction, thinned, thresholds or edges, with --hough also accumulator or lines, as in edges:40,60</source>
        <translation>‎--explain‎ مقدار STAGE:X,Y می‌گیرد که STAGE یکی از smoothed، magnitude، direction، thinned، thresholds یا edges است، و با ‎--hough‎ همچنین accumulator یا lines، مانند ‎edges:40,60‎</translation>
    </message>
    <message>
        <source>With --export canny: the straight lines after the edges too, as accumulator.png (the votes) and lines.png.</source>
        <translation>با ‎--export canny‎: خط‌های راست پس از لبه‌ها هم، در ‎accumulator.png‎ (رأی‌ها) و ‎lines.png‎.</translation>
    </message>
    <message>
        <source>With --export canny --hough: the least votes of a line (default: half the largest count, rounded up).</source>
        <translation>با ‎--export canny --hough‎: کمترین رأی یک خط (پیش‌فرض: نیمی از بیشترین شمار، رو به بالا گرد شده).</translation>
    </message>
    <message>
        <source>With --export canny --hough: the most lines kept, the strongest first (default 10).</source>
        <translation>با ‎--export canny --hough‎: بیشترین شمار خط‌های نگه‌داشته، قوی‌ترین‌ها نخست (پیش‌فرض ۱۰).</translation>
    </message>
    <message>
        <source>With --export corners: a corner&apos;s R is at least T percent of the largest, 0 to 100 (default 1).</source>
        <translation>با ‎--export corners‎: R یک گوشه دست‌کم T درصدِ بزرگ‌ترین است، از ۰ تا ۱۰۰ (پیش‌فرض ۱).</translation>
    </message>
    <message>
        <source>--votes and --lines choose among the straight lines: they go with --hough</source>
        <translation>‎--votes‎ و ‎--lines‎ از میان خط‌های راست برمی‌گزینند: با ‎--hough‎ می‌آیند</translation>
    </message>
    <message>
        <source>--canny opens the edge pipeline and --lab the kernel lab: give one</source>
        <translation>‎--canny‎ خط لوله لبه را باز می‌کند و ‎--lab‎ آزمایشگاه هسته را: یکی را بدهید</translation>
    </message>
    <message>
        <source>--corners opens the corners and --%1 a window of its own: give one</source>
        <translation>‎--corners‎ گوشه‌ها را باز می‌کند و ‎--%1‎ پنجرهٔ خودش را: یکی را بدهید</translation>
    </message>
    <message>
        <source>A setup file: the lab&apos;s, for the lab or --export lab; the pipeline&apos;s, for --canny or --export canny; the corners&apos;, for --corners or --export corners.</source>
        <translation>پروندهٔ تنظیم: تنظیم آزمایشگاه، برای آزمایشگاه یا ‎--export lab‎؛ تنظیم خط لولهٔ لبه، برای ‎--canny‎ یا ‎--export canny‎؛ تنظیم گوشه‌ها، برای ‎--corners‎ یا ‎--export corners‎.</translation>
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
        <source>%1 (rounded toward zero)</source>
        <translation>%1 (گرد شده به سوی صفر)</translation>
    </message>
    <message>
        <source>cut at %1: %2</source>
        <translation>بریده در %1: %2</translation>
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
    <message>
        <source>%1 is outside the picture: reads as black, %2</source>
        <translation>%1 بیرون از تصویر است: سیاه خوانده می‌شود، %2</translation>
    </message>
    <message>
        <source>the rows added: %1</source>
        <translation>جمع سطرها: %1</translation>
    </message>
    <message>
        <source>%1 (rounded to the nearest, halves away from zero)</source>
        <translation>%1 (گرد شده به نزدیک‌ترین، نیمه‌ها دور از صفر)</translation>
    </message>
    <message>
        <source>the absolute value: %1</source>
        <translation>قدر مطلق: %1</translation>
    </message>
    <message>
        <source>below 0 taken as 0: %1</source>
        <translation>زیر ۰ همان ۰: %1</translation>
    </message>
    <message>
        <source>128 added: %1</source>
        <translation>با افزودن ۱۲۸: %1</translation>
    </message>
    <message>
        <source>%1 (rounded to the nearest)</source>
        <translation>%1 (گرد شده به نزدیک‌ترین)</translation>
    </message>
    <message>
        <source>%1 is at least the threshold %2: white</source>
        <translation>%1 دست‌کم به اندازهٔ آستانهٔ %2 است: سفید</translation>
    </message>
    <message>
        <source>%1 is below the threshold %2: black</source>
        <translation>%1 زیر آستانهٔ %2 است: سیاه</translation>
    </message>
    <message>
        <source>never drawn; it keeps the background: its kernel reaches outside the picture, and the border rule leaves such pixels undrawn</source>
        <translation>هرگز کشیده نمی‌شود و رنگ زمینه را نگه می‌دارد: هسته‌اش به بیرون تصویر می‌رسد و قاعدهٔ لبه چنین پیکسل‌هایی را نمی‌کشد</translation>
    </message>
    <message>
        <source>along row %1: %2</source>
        <translation>در راستای سطر %1: %2</translation>
    </message>
    <message>
        <source>down the column: %1, rounded to %2</source>
        <translation>در راستای ستون: %1، گرد شده به %2</translation>
    </message>
    <message>
        <source>magnitude %1</source>
        <translation>بزرگی %1</translation>
    </message>
    <message>
        <source>angle %1°, in the sector of %2°</source>
        <translation>زاویه %1°، در بخش %2°</translation>
    </message>
    <message>
        <source>and</source>
        <translation>و</translation>
    </message>
    <message>
        <source>along %1°, against the pixels behind and ahead: %2: kept</source>
        <translation>در راستای %1°، در برابر پیکسل‌های پشت و پیش: %2: ماند</translation>
    </message>
    <message>
        <source>along %1°, against the pixels behind and ahead: not %2: suppressed, 0</source>
        <translation>در راستای %1°، در برابر پیکسل‌های پشت و پیش: نه %2: حذف شد، ۰</translation>
    </message>
    <message>
        <source>strong: kept</source>
        <translation>قوی: ماند</translation>
    </message>
    <message>
        <source>no edge: not kept</source>
        <translation>لبه نیست: نماند</translation>
    </message>
    <message>
        <source>weak, and no chain of weak pixels joins it to a strong one: dropped</source>
        <translation>ضعیف، و هیچ زنجیره‌ای از پیکسل‌های ضعیف آن را به پیکسلی قوی نمی‌پیوندد: کنار رفت</translation>
    </message>
    <message>
        <source>weak, kept: joined through %1 weak pixels to the strong pixel %2: %3</source>
        <translation>ضعیف، ماند: از راه %1 پیکسل ضعیف به پیکسل قوی %2 پیوسته است: %3</translation>
    </message>
    <message>
        <source>%1 is outside the picture: counts as %2</source>
        <translation>%1 بیرون از تصویر است: %2 شمرده می‌شود</translation>
    </message>
    <message>
        <source>%1 is outside the picture: the edge pixel repeated, %2 is read: %3</source>
        <translation>%1 بیرون از تصویر است: پیکسل لبه تکرار می‌شود، %2 خوانده می‌شود: %3</translation>
    </message>
    <message>
        <source>%1 is outside the picture: reflected, %2 is read: %3</source>
        <translation>%1 بیرون از تصویر است: بازتاب، %2 خوانده می‌شود: %3</translation>
    </message>
    <message>
        <source>%1 is outside the picture: wrapped, %2 is read: %3</source>
        <translation>%1 بیرون از تصویر است: پیچیده به سوی دیگر، %2 خوانده می‌شود: %3</translation>
    </message>
    <message>
        <source>Gx %1 and Gy %2 (the sums, the channels added): the angle %3 is drawn as that hue (red 0°, yellow 60°, green 120°, cyan 180°, blue 240°, magenta 300°), as bright as %4</source>
        <translation>Gx برابر %1 و Gy برابر %2 (مجموع‌ها، با جمع کانال‌ها): زاویهٔ %3 با همان فام کشیده می‌شود (قرمز ۰°، زرد ۶۰°، سبز ۱۲۰°، فیروزه‌ای ۱۸۰°، آبی ۲۴۰°، سرخابی ۳۰۰°)، با روشنایی %4</translation>
    </message>
    <message>
        <source>the %1 values under the kernel&apos;s cells: %2</source>
        <translation>%1 مقدار زیر خانه‌های هسته: %2</translation>
    </message>
    <message>
        <source>sorted: %1; the median is the value at place %2 of %3, counting from 0: %4</source>
        <translation>مرتب‌شده: %1؛ میانه مقدار جایگاه %2 از %3 است، با شمارش از ۰: %4</translation>
    </message>
    <message>
        <source>sorted: %1; the smallest: %2</source>
        <translation>مرتب‌شده: %1؛ کوچک‌ترین: %2</translation>
    </message>
    <message>
        <source>sorted: %1; the largest: %2</source>
        <translation>مرتب‌شده: %1؛ بزرگ‌ترین: %2</translation>
    </message>
    <message>
        <source>sorted: %1; the largest less the smallest: %2</source>
        <translation>مرتب‌شده: %1؛ بزرگ‌ترین منهای کوچک‌ترین: %2</translation>
    </message>
    <message>
        <source>outside</source>
        <translation>بیرون</translation>
    </message>
    <message>
        <source>%1 is below 0, and the step down to it is %2</source>
        <translation>%1 زیر ۰ است، و گام پایین تا آن %2 است</translation>
    </message>
    <message>
        <source>the sum here %1; around it: %2</source>
        <translation>مجموع این‌جا %1؛ پیرامونش: %2</translation>
    </message>
    <message>
        <source>above 0 here, and %1: white</source>
        <translation>این‌جا بالای ۰، و %1: سفید</translation>
    </message>
    <message>
        <source>not above 0 here: black</source>
        <translation>این‌جا بالای ۰ نیست: سیاه</translation>
    </message>
    <message>
        <source>no neighbour across or down is below 0 by a step of at least %1: black</source>
        <translation>هیچ همسایهٔ افقی یا عمودی با گامی دست‌کم %1 زیر ۰ نیست: سیاه</translation>
    </message>
    <message>
        <source>the kernel laid over the grey %1 of each pixel; </source>
        <translation>هسته روی خاکستری %1 هر پیکسل نهاده شده؛ </translation>
    </message>
    <message>
        <source>frequency %1 cycles a pixel across and %2 down</source>
        <translation>بسامد %1 چرخه در هر پیکسل در پهنا و %2 در درازا</translation>
    </message>
    <message>
        <source>%1: every |H| is 0, so all show as %2</source>
        <translation>%1: همهٔ |H|ها ۰ است، پس همه %2 نموده می‌شوند</translation>
    </message>
    <message>
        <source>sum of the %1 block %2</source>
        <translation>جمع بلوک %1 %2</translation>
    </message>
    <message>
        <source>%1, cut at %2: %3</source>
        <translation>%1، بریده در %2: %3</translation>
    </message>
    <message>
        <source>stretched, the pane&apos;s %1 made %2: %3</source>
        <translation>گسترده، %1 قاب به %2: %3</translation>
    </message>
    <message>
        <source>cut to %1: %2</source>
        <translation>بریده به %1: %2</translation>
    </message>
    <message>
        <source>low</source>
        <translation>پایین</translation>
    </message>
    <message>
        <source>high</source>
        <translation>بالا</translation>
    </message>
    <message>
        <source>%1: strong</source>
        <translation>%1: قوی</translation>
    </message>
    <message>
        <source>%1: weak</source>
        <translation>%1: ضعیف</translation>
    </message>
    <message>
        <source>%1: no edge</source>
        <translation>%1: لبه نیست</translation>
    </message>
    <message>
        <source>%1: %2 of the largest %3, shown as %4</source>
        <translation>%1: %2 از بیشینهٔ %3، نموده به صورت %4</translation>
    </message>
    <message>
        <source>the Sobel sums of the cell %1: %2</source>
        <translation>مجموع‌های سوبلِ خانهٔ %1: %2</translation>
    </message>
    <message>
        <source>the products summed over the %1 window around it: %2</source>
        <translation>حاصل‌ضرب‌ها جمع‌شده روی پنجرهٔ %1 پیرامون آن: %2</translation>
    </message>
    <message>
        <source>the determinant %1, the trace %2, and %3: %4</source>
        <translation>دترمینان %1، اثر %2، و %3: %4</translation>
    </message>
    <message>
        <source>no R in the picture is above 0: all show as %1</source>
        <translation>هیچ R‌ای در تصویر بالای ۰ نیست: همه %1 نشان داده می‌شوند</translation>
    </message>
    <message>
        <source>R is not above 0: shown as %1</source>
        <translation>R بالای ۰ نیست: %1 نشان داده می‌شود</translation>
    </message>
    <message>
        <source>shown against the largest R, rounded: %1</source>
        <translation>نسبت به بزرگ‌ترین R نشان داده می‌شود، گرد شده: %1</translation>
    </message>
    <message>
        <source>%1 is not above 0: not a corner</source>
        <translation>%1 بالای ۰ نیست: گوشه نیست</translation>
    </message>
    <message>
        <source>%1 is below %2 percent of the largest, %3: not a corner</source>
        <translation>%1 زیر %2 درصدِ بزرگ‌ترین است، %3: گوشه نیست</translation>
    </message>
    <message>
        <source>%1 reaches %2 percent of the largest, %3, but the neighbour %4 has a larger R, %5: not a corner</source>
        <translation>%1 به %2 درصدِ بزرگ‌ترین می‌رسد، %3، اما همسایهٔ %4 R بزرگ‌تری دارد، %5: گوشه نیست</translation>
    </message>
    <message>
        <source>%1 reaches %2 percent of the largest, %3, and no neighbour is larger, but the neighbour %4 before it, row by row, has the same R: not a corner</source>
        <translation>%1 به %2 درصدِ بزرگ‌ترین می‌رسد، %3، و هیچ همسایه‌ای بزرگ‌تر نیست، اما همسایهٔ %4 که سطر به سطر پیش از آن است همان R را دارد: گوشه نیست</translation>
    </message>
    <message>
        <source>θ %1, ρ %2: no edge pixel votes here, so it shows as %3</source>
        <translation>θ %1، ρ %2: هیچ پیکسل لبه‌ای این‌جا رأی نمی‌دهد، پس %3 نمایش داده می‌شود</translation>
    </message>
    <message>
        <source>θ %1, ρ %2: %3 edge pixels vote here; the most in any cell is %4, so it shows as %5, rounded to the nearest</source>
        <translation>θ %1، ρ %2: %3 پیکسل لبه این‌جا رأی می‌دهند؛ بیشترین رأی در یک خانه %4 است، پس %5 نمایش داده می‌شود، به نزدیک‌ترین گرد شده</translation>
    </message>
    <message>
        <source>the first %1 of them, row by row:</source>
        <translation>%1 تای نخست آن‌ها، سطر به سطر:</translation>
    </message>
    <message>
        <source>each of them:</source>
        <translation>هر یک از آن‌ها:</translation>
    </message>
    <message>
        <source>the cell θ %1, ρ %2</source>
        <translation>خانه‌ی θ %1، ρ %2</translation>
    </message>
    <message>
        <source>a line: %1 votes, at least the %2 a line needs, and no cell within %3 columns and %3 rows has more, nor one before it as many: line %4 of those kept</source>
        <translation>یک خط: %1 رأی، دست‌کم %2 رأیی که یک خط می‌خواهد، و هیچ خانه‌ای تا %3 ستون و %3 سطر پیرامونش بیشتر ندارد، و هیچ خانه‌ی پیش از آن هم‌اندازه ندارد: خط %4 از نگه‌داشته‌ها</translation>
    </message>
    <message>
        <source>not a line: %1 votes, fewer than the %2 a line needs</source>
        <translation>خط نیست: %1 رأی، کمتر از %2 رأیی که یک خط می‌خواهد</translation>
    </message>
    <message>
        <source>not a line: %1 near it has more votes, %2</source>
        <translation>خط نیست: %1 در نزدیکی‌اش رأی بیشتری دارد، %2</translation>
    </message>
    <message>
        <source>not a line: %1 near it, before it row by row, has as many votes, %2</source>
        <translation>خط نیست: %1 در نزدیکی‌اش، که سطر به سطر پیش از آن است، همان‌قدر رأی دارد، %2</translation>
    </message>
    <message>
        <source>a line, but not kept: only the %1 strongest are kept</source>
        <translation>یک خط، ولی نگه داشته نشد: تنها %1 خط قوی‌تر نگه داشته می‌شوند</translation>
    </message>
    <message>
        <source>on line %1 of the %2 kept, θ %3 and ρ %4 (%5 votes): drawn red</source>
        <translation>روی خط %1 از %2 خط نگه‌داشته، θ %3 و ρ %4 (%5 رأی): سرخ کشیده شد</translation>
    </message>
    <message>
        <source>no line is kept: its grey, %1</source>
        <translation>هیچ خطی نگه داشته نشد: خاکستری خودش، %1</translation>
    </message>
    <message>
        <source>none of the %1 lines kept passes through it: its grey, %2</source>
        <translation>هیچ یک از %1 خط نگه‌داشته از آن نمی‌گذرد: خاکستری خودش، %2</translation>
    </message>
    <message>
        <source>%1 reaches %2 percent of the largest, %3, no neighbour in its %4 has a larger R, and none before it the same: a corner</source>
        <translation>%1 به %2 درصدِ بزرگ‌ترین می‌رسد، %3، هیچ همسایه‌ای در %4 آن R بزرگ‌تری ندارد، و هیچ‌یک پیش از آن همان را: گوشه است</translation>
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
    <message>
        <source>&lt;p&gt;Any kernel of 1 × 1 to 7 × 7 integer weights (−99 … 99), or a pair of them for Gx and Gy. The anchor cell, in bold, lies over the pixel computed; the other cells lie over its neighbours &lt;b&gt;as written&lt;/b&gt;: this is correlation, as the designed windows compute. Convolution, which some books define instead, would turn the kernel by half a turn first; for the symmetric kernels it is the same.&lt;/p&gt;</source>
        <translation>&lt;p&gt;هر هسته‌ای از ۱ × ۱ تا ۷ × ۷ با وزن‌های درست (−۹۹ … ۹۹)، یا جفتی از آن‌ها برای Gx و Gy. خانهٔ لنگر، پررنگ، روی پیکسلی است که حساب می‌شود؛ خانه‌های دیگر &lt;b&gt;همان‌گونه که نوشته شده‌اند&lt;/b&gt; روی همسایه‌هایش می‌افتند: این همبستگی است، همان‌گونه که پنجره‌های طراحی‌شده حساب می‌کنند. پیچش، که برخی کتاب‌ها به جای آن تعریف می‌کنند، نخست هسته را نیم‌دور می‌چرخاند؛ برای هسته‌های متقارن هر دو یکی است.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;The sum is divided by the divisor and rounded (toward zero, as the designed mean, or to the nearest with halves away from zero). Then it becomes a byte: its absolute value (as the design), below 0 taken as 0, 128 added, or stretched so that the pane&apos;s smallest value is 0 and its largest 255; then cut to 0 … 255.&lt;/p&gt;&lt;p&gt;For a pair, G is |Gx| + |Gy| (as the design), √(Gx² + Gy²) or the larger of the two, from the Gx and Gy panes&apos; bytes (as the design) or from the sums before the mapping (as textbooks).&lt;/p&gt;&lt;p&gt;&lt;b&gt;At the edges&lt;/b&gt; a kernel reaches past the picture. The pixel outside counts as white (as the design) or black, or the edge pixel is repeated, or the picture is reflected (without repeating its edge pixel) or wrapped around; or such pixels are left undrawn.&lt;/p&gt;&lt;p&gt;The presets include the design&apos;s four windows exactly as they compute, and the textbook kernels: Sobel, Prewitt (the design&apos;s &quot;Sobel&quot;), Scharr, Roberts, Laplacians, Gaussians, box, sharpen and emboss. Noise on the source shows what each kernel makes of it.&lt;/p&gt;</source>
        <translation>&lt;p&gt;مجموع بر مقسوم‌علیه بخش و گرد می‌شود (به سوی صفر، مانند میانگین طراحی‌شده، یا به نزدیک‌ترین با نیمه‌ها دور از صفر). سپس بایت می‌شود: قدر مطلقش (مانند طرح)، زیر ۰ همان ۰، با افزودن ۱۲۸، یا گسترده چنان که کوچک‌ترین مقدار قاب ۰ و بزرگ‌ترینش ۲۵۵ شود؛ سپس به ۰ … ۲۵۵ بریده می‌شود.&lt;/p&gt;&lt;p&gt;برای یک جفت، G برابر |Gx| + |Gy| (مانند طرح)، √(Gx² + Gy²) یا بزرگ‌ترِ آن دو است، از بایت‌های قاب‌های Gx و Gy (مانند طرح) یا از مجموع‌ها پیش از نگاشت (مانند کتاب‌های درسی).&lt;/p&gt;&lt;p&gt;&lt;b&gt;در لبه‌ها&lt;/b&gt; هسته از تصویر بیرون می‌زند. پیکسل بیرون سفید (مانند طرح) یا سیاه شمرده می‌شود، یا پیکسل لبه تکرار می‌شود، یا تصویر بازتاب می‌یابد (بی‌تکرار پیکسل لبه) یا به آن سو می‌پیچد؛ یا چنین پیکسل‌هایی کشیده نمی‌شوند.&lt;/p&gt;&lt;p&gt;پیش‌تنظیم‌ها چهار پنجرهٔ طرح را درست همان‌گونه که حساب می‌کنند دارند، و هسته‌های کتاب‌های درسی را: سوبل، پرویت («Sobel» طرح)، شار، رابرتس، لاپلاسی‌ها، گاوسی‌ها، جعبه‌ای، تیزکردن و برجسته‌سازی. نویز روی مبدأ نشان می‌دهد هر هسته با آن چه می‌کند.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;The gradient alone gives thick, noisy bands. Canny&apos;s pipeline makes thin, connected edges of them, in five stages, each on the grey of the picture ((R + G + B) / 3).&lt;/p&gt;&lt;p&gt;&lt;b&gt;Smoothed.&lt;/b&gt; A Gaussian of σ, first along each row, then down each column, the edge pixel repeated. It takes away the noise that would otherwise give edges everywhere; a larger σ keeps only the larger shapes.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Gradient.&lt;/b&gt; Textbook Sobel (1-2-1) gives Gx and Gy, the magnitude √(Gx² + Gy²) and the direction, rounded to 0°, 45°, 90° or 135° (y points down). The magnitude says how strong an edge is; the direction which way it runs across.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Thinned.&lt;/b&gt; Across the edge, only the crest of the band survives: a pixel keeps its magnitude when it is greater than the pixel behind it along its direction and not less than the one ahead; the others become 0.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Thresholds.&lt;/b&gt; Above &lt;i&gt;high&lt;/i&gt; a pixel is a strong edge, above &lt;i&gt;low&lt;/i&gt; a weak one, else none.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Edges.&lt;/b&gt; Hysteresis: a weak pixel is kept only when a chain of weak pixels joins it to a strong one. Real edges are long and hold together; noise gives short, isolated weak pieces.&lt;/p&gt;</source>
        <translation>&lt;p&gt;گرادیان به‌تنهایی نوارهای پهن و پرنویز می‌دهد. خط لولهٔ کنی از آن‌ها لبه‌های نازک و پیوسته می‌سازد، در پنج مرحله، هر کدام روی خاکستریِ تصویر ((R + G + B) / 3).&lt;/p&gt;&lt;p&gt;&lt;b&gt;هموارشده.&lt;/b&gt; یک گاوسی با σ، نخست در راستای هر سطر، سپس در راستای هر ستون، با تکرار پیکسل لبه. نویزی را که وگرنه همه‌جا لبه می‌ساخت می‌برد؛ σ بزرگ‌تر تنها شکل‌های بزرگ‌تر را نگه می‌دارد.&lt;/p&gt;&lt;p&gt;&lt;b&gt;گرادیان.&lt;/b&gt; سوبل کتاب‌های درسی (۱-۲-۱) Gx و Gy، بزرگی √(Gx² + Gy²) و جهت را می‌دهد، گرد شده به ۰°، ۴۵°، ۹۰° یا ۱۳۵° (y رو به پایین). بزرگی می‌گوید لبه چه‌قدر قوی است؛ جهت، لبه به کدام سو می‌گذرد.&lt;/p&gt;&lt;p&gt;&lt;b&gt;نازک‌شده.&lt;/b&gt; در پهنای لبه تنها ستیغ نوار می‌ماند: پیکسل بزرگی‌اش را نگه می‌دارد اگر از پیکسل پشتش در راستای جهتش بزرگ‌تر و از پیکسل پیشش کمتر نباشد؛ بقیه ۰ می‌شوند.&lt;/p&gt;&lt;p&gt;&lt;b&gt;آستانه‌ها.&lt;/b&gt; بالای &lt;i&gt;بالا&lt;/i&gt; پیکسل لبهٔ قوی است، بالای &lt;i&gt;پایین&lt;/i&gt; لبهٔ ضعیف، وگرنه هیچ.&lt;/p&gt;&lt;p&gt;&lt;b&gt;لبه‌ها.&lt;/b&gt; پسماند: پیکسل ضعیف تنها وقتی می‌ماند که زنجیره‌ای از پیکسل‌های ضعیف آن را به پیکسلی قوی بپیوندد. لبه‌های راستین بلند و پیوسته‌اند؛ نویز تکه‌های کوتاه و تنهای ضعیف می‌دهد.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Choose an operation first.</source>
        <translation>نخست یک عمل را برگزینید.</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Rank filters.&lt;/b&gt; Instead of weighing its cells, the kernel can rank them: the cells whose weight is not 0 are a neighbourhood, their values are sorted, and the result is the &lt;b&gt;median&lt;/b&gt; (the value at place (n − 1) / 2, counting from 0: the lower middle of an even count), the &lt;b&gt;minimum&lt;/b&gt;, the &lt;b&gt;maximum&lt;/b&gt; or the &lt;b&gt;range&lt;/b&gt; (maximum − minimum, the morphological gradient), channel by channel. A median removes salt-and-pepper noise, which a mean only smears: a lone extreme value never reaches the middle of the sorted values. The explanation shows the values, then them sorted with the place taken.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Otsu&apos;s threshold.&lt;/b&gt; Instead of a T of your own, Otsu chooses it from the thresholded pane&apos;s histogram: the T in 1 … 255 that makes w0 · w1 · (μ0 − μ1)² largest, class 0 the values below T and class 1 those at or above it (the smallest T where several tie; 128 for a pane of one value). The histogram draws that between-class variance over T with its largest marked.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Zero crossings.&lt;/b&gt; The Laplacian&apos;s sum changes sign where the brightness bends most, at the middle of an edge (Marr and Hildreth). A pixel is white where its sum (after the divisor and rounding, before the mapping) is above 0 and a neighbour across or down has one below 0, at least the step lower; a step above 0 keeps only the strong crossings. A colour picture is first made grey, (R + G + B) / 3 rounded.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Frequency response.&lt;/b&gt; How strongly the kernel passes each frequency: the discrete Fourier transform of the weights ÷ divisor on a 64 × 64 grid, |H| shown with frequency 0 at the middle and the largest as white. A Gaussian fades smoothly towards the high frequencies; a box has zeros and rings back between them; a derivative passes nothing at frequency 0. Hover over a cell for its frequency in cycles a pixel and its |H|.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;پالایه‌های رتبه‌ای.&lt;/b&gt; هسته به جای وزن‌دادن به خانه‌هایش می‌تواند آن‌ها را رتبه دهد: خانه‌هایی که وزنشان ۰ نیست یک همسایگی‌اند، مقدارهایشان مرتب می‌شوند، و نتیجه &lt;b&gt;میانه&lt;/b&gt; (مقدار جایگاه (n − 1) / 2، با شمارش از ۰: وسطِ پایینیِ شمار زوج)، &lt;b&gt;کمینه&lt;/b&gt;، &lt;b&gt;بیشینه&lt;/b&gt; یا &lt;b&gt;دامنه&lt;/b&gt; (بیشینه − کمینه، گرادیان ریخت‌شناختی) است، کانال به کانال. میانه نویز نمک و فلفل را از میان می‌برد، که میانگین تنها پخشش می‌کند: یک مقدار تنهای دورافتاده هرگز به وسطِ مقدارهای مرتب‌شده نمی‌رسد. توضیح مقدارها را نشان می‌دهد، سپس آن‌ها را مرتب‌شده با جایگاه برگزیده.&lt;/p&gt;&lt;p&gt;&lt;b&gt;آستانهٔ اوتسو.&lt;/b&gt; به جای T خودتان، اوتسو آن را از هیستوگرام قابِ آستانه‌خورده برمی‌گزیند: T‌ای در ۱ … ۲۵۵ که w0 · w1 · (μ0 − μ1)² را بیشینه کند، دستهٔ ۰ مقدارهای زیر T و دستهٔ ۱ مقدارهای برابر یا بالای آن (کوچک‌ترین T هرجا چندتا برابرند؛ ۱۲۸ برای قابی با یک مقدار). هیستوگرام این واریانس میان‌دسته‌ای را بر حسب T با بیشینهٔ نشان‌دار می‌کشد.&lt;/p&gt;&lt;p&gt;&lt;b&gt;گذرهای صفر.&lt;/b&gt; مجموع لاپلاسی جایی نشانه عوض می‌کند که روشنایی بیشترین خم را دارد، در میانهٔ یک لبه (مار و هیلدرث). پیکسلی سفید است که مجموعش (پس از مقسوم‌علیه و گرد کردن، پیش از نگاشت) بالای ۰ باشد و یک همسایهٔ افقی یا عمودی مجموعی زیر ۰ داشته باشد، دست‌کم به اندازهٔ گام پایین‌تر؛ گامی بالای ۰ تنها گذرهای نیرومند را نگه می‌دارد. تصویر رنگی نخست خاکستری می‌شود، (R + G + B) / 3 گرد شده.&lt;/p&gt;&lt;p&gt;&lt;b&gt;پاسخ بسامدی.&lt;/b&gt; هسته هر بسامد را با چه نیرویی می‌گذراند: تبدیل فوریهٔ گسستهٔ وزن‌ها ÷ مقسوم‌علیه روی شبکهٔ ۶۴ × ۶۴، |H| با بسامد ۰ در میانه و بیشینه به رنگ سفید. گاوسی به نرمی به سوی بسامدهای بالا کم‌رنگ می‌شود؛ جعبه‌ای صفرهایی دارد و میانشان دوباره موج می‌زند؛ مشتق در بسامد ۰ هیچ نمی‌گذراند. نشانگر را روی خانه‌ای ببرید تا بسامدش بر حسب چرخه در هر پیکسل و |H|ش را ببینید.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;An edge changes brightness one way; a corner changes it two ways at once. Harris and Stephens measure this from the gradients in a window around each pixel, on the grey of the picture ((R + G + B) / 3, rounded).&lt;/p&gt;&lt;p&gt;&lt;b&gt;Ixx, Iyy and Ixy.&lt;/b&gt; Textbook Sobel (1-2-1) gives Ix and Iy at each pixel, the edge pixel repeated; their products Ix², Iy² and Ix · Iy are shown mapped to bytes as the lab maps a sum.&lt;/p&gt;&lt;p&gt;&lt;b&gt;R.&lt;/b&gt; Over the window (3 × 3, 5 × 5 or 7 × 7) the products add up to Sxx, Syy and Sxy. Then R = (Sxx · Syy − Sxy²) − k (Sxx + Syy)², the determinant less k times the trace squared, with k = K / 100. R is large where both directions change, below 0 along an edge, and near 0 where nothing changes. The pane shows the positive R, the largest as white.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Corners.&lt;/b&gt; A pixel is a corner when its R is above 0, reaches the threshold (a percentage of the largest R), no pixel of its 3 × 3 neighbourhood has a larger R, and none before it, row by row, the same. Corners are marked in red on the grey picture. Everything is worked in whole numbers: the explanation shows each sum exactly.&lt;/p&gt;</source>
        <translation>&lt;p&gt;لبه روشنایی را در یک سو تغییر می‌دهد؛ گوشه در دو سو با هم. هریس و استیفنز این را از گرادیان‌ها در پنجره‌ای پیرامون هر پیکسل می‌سنجند، روی خاکستریِ تصویر ((R + G + B) / 3، گرد شده).&lt;/p&gt;&lt;p&gt;&lt;b&gt;Ixx، Iyy و Ixy.&lt;/b&gt; سوبل کتاب‌های درسی (۱-۲-۱) در هر پیکسل Ix و Iy را می‌دهد، با تکرار پیکسل لبه؛ حاصل‌ضرب‌های آن‌ها Ix²، Iy² و Ix · Iy همان‌گونه که آزمایشگاه یک مجموع را نگاشت می‌کند به بایت نگاشته و نشان داده می‌شوند.&lt;/p&gt;&lt;p&gt;&lt;b&gt;R.&lt;/b&gt; روی پنجره (۳ × ۳، ۵ × ۵ یا ۷ × ۷) حاصل‌ضرب‌ها جمع می‌شوند و Sxx، Syy و Sxy می‌شوند. سپس R = (Sxx · Syy − Sxy²) − k (Sxx + Syy)²، دترمینان منهای k برابرِ مربع اثر، با k = K / 100. R جایی بزرگ است که هر دو سو تغییر کنند، در راستای یک لبه زیر ۰، و جایی که چیزی تغییر نکند نزدیک ۰. قاب R‌های مثبت را نشان می‌دهد، بزرگ‌ترین به رنگ سفید.&lt;/p&gt;&lt;p&gt;&lt;b&gt;گوشه‌ها.&lt;/b&gt; پیکسلی گوشه است که R آن بالای ۰ باشد، به آستانه (درصدی از بزرگ‌ترین R) برسد، هیچ پیکسلی در همسایگی ۳ × ۳ آن R بزرگ‌تری نداشته باشد، و هیچ‌یک پیش از آن، سطر به سطر، همان را. گوشه‌ها روی تصویر خاکستری به رنگ قرمز نشان داده می‌شوند. همه‌چیز با عددهای درست حساب می‌شود: توضیح هر مجموع را دقیق نشان می‌دهد.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>kernels</name>
    <message>
        <source>the ordinary-derivative window: right minus this, below minus this, white outside</source>
        <translation>پنجرهٔ مشتق معمولی: راست منهای این، پایین منهای این، بیرون سفید</translation>
    </message>
    <message>
        <source>the Roberts window: the two diagonals of each 2 × 2 cell, white outside</source>
        <translation>پنجرهٔ رابرتس: دو قطر هر خانهٔ ۲ × ۲، بیرون سفید</translation>
    </message>
    <message>
        <source>the &quot;Sobel&quot; window: every neighbour weighs 1 (Prewitt), row 0 and column 0 undrawn, white outside</source>
        <translation>پنجرهٔ «Sobel»: وزن هر همسایه ۱ (پرویت)، سطر ۰ و ستون ۰ کشیده‌نشده، بیرون سفید</translation>
    </message>
    <message>
        <source>the averaging window: the 3 × 3 mean rounded toward zero, row 0 and column 0 undrawn, white outside</source>
        <translation>پنجرهٔ میانگین‌گیری: میانگین ۳ × ۳ گرد شده به سوی صفر، سطر ۰ و ستون ۰ کشیده‌نشده، بیرون سفید</translation>
    </message>
    <message>
        <source>textbook Sobel (Sobel and Feldman, 1968): the middle neighbours weigh 2</source>
        <translation>سوبل کتاب‌های درسی (سوبل و فلدمن، ۱۹۶۸): وزن همسایه‌های میانی ۲</translation>
    </message>
    <message>
        <source>Prewitt (1970): every neighbour weighs 1; the design&apos;s &quot;Sobel&quot; under its usual name</source>
        <translation>پرویت (۱۹۷۰): وزن هر همسایه ۱؛ همان «Sobel» طرح با نام معمولش</translation>
    </message>
    <message>
        <source>Scharr (2000): weights 3-10-3, turned more evenly in every direction</source>
        <translation>شار (۲۰۰۰): وزن‌های ۳-۱۰-۳، یکنواخت‌تر در همهٔ جهت‌ها</translation>
    </message>
    <message>
        <source>Roberts cross (1963): the two diagonals of a 2 × 2 cell</source>
        <translation>صلیب رابرتس (۱۹۶۳): دو قطر یک خانهٔ ۲ × ۲</translation>
    </message>
    <message>
        <source>Laplacian, 4 neighbours: the second derivative across and down</source>
        <translation>لاپلاسی، ۴ همسایه: مشتق دوم در پهنا و درازا</translation>
    </message>
    <message>
        <source>Laplacian, 8 neighbours: the diagonals as well</source>
        <translation>لاپلاسی، ۸ همسایه: قطرها نیز</translation>
    </message>
    <message>
        <source>Laplacian of Gaussian, 5 × 5 (Marr and Hildreth, 1980): smoothing and the second derivative at once</source>
        <translation>لاپلاسیِ گاوسی، ۵ × ۵ (مار و هیلدرث، ۱۹۸۰): هموارسازی و مشتق دوم با هم</translation>
    </message>
    <message>
        <source>Gaussian 3 × 3: the binomial weights 1-2-1, divided by 16</source>
        <translation>گاوسی ۳ × ۳: وزن‌های دوجمله‌ای ۱-۲-۱، بخش بر ۱۶</translation>
    </message>
    <message>
        <source>Gaussian 5 × 5: the binomial weights 1-4-6-4-1, divided by 256</source>
        <translation>گاوسی ۵ × ۵: وزن‌های دوجمله‌ای ۱-۴-۶-۴-۱، بخش بر ۲۵۶</translation>
    </message>
    <message>
        <source>box 3 × 3: the plain mean of 9 pixels</source>
        <translation>جعبه‌ای ۳ × ۳: میانگین سادهٔ ۹ پیکسل</translation>
    </message>
    <message>
        <source>box 5 × 5: the plain mean of 25 pixels</source>
        <translation>جعبه‌ای ۵ × ۵: میانگین سادهٔ ۲۵ پیکسل</translation>
    </message>
    <message>
        <source>sharpen: the pixel, plus its difference from its four neighbours</source>
        <translation>تیزکردن: پیکسل، به اضافهٔ تفاوتش با چهار همسایه</translation>
    </message>
    <message>
        <source>emboss: light from the top left, as in photo editors</source>
        <translation>برجسته‌سازی: نور از بالا چپ، مانند ویرایشگرهای عکس</translation>
    </message>
    <message>
        <source>identity: the picture as it is</source>
        <translation>همانی: تصویر همان‌گونه که هست</translation>
    </message>
    <message>
        <source>median 3 × 3: the middle of the 9 values sorted; removes salt and pepper that a mean smears</source>
        <translation>میانهٔ ۳ × ۳: وسطِ ۹ مقدار مرتب‌شده؛ نویز نمک و فلفل را که میانگین پخش می‌کند از میان می‌برد</translation>
    </message>
    <message>
        <source>median 5 × 5: the middle of the 25 values sorted</source>
        <translation>میانهٔ ۵ × ۵: وسطِ ۲۵ مقدار مرتب‌شده</translation>
    </message>
    <message>
        <source>minimum 3 × 3: the darkest of 9 (erosion of the bright parts)</source>
        <translation>کمینهٔ ۳ × ۳: تیره‌ترینِ ۹ (فرسایش بخش‌های روشن)</translation>
    </message>
    <message>
        <source>maximum 3 × 3: the brightest of 9 (dilation of the bright parts)</source>
        <translation>بیشینهٔ ۳ × ۳: روشن‌ترینِ ۹ (گسترش بخش‌های روشن)</translation>
    </message>
    <message>
        <source>range 3 × 3: the brightest less the darkest of 9, the morphological gradient</source>
        <translation>دامنهٔ ۳ × ۳: روشن‌ترین منهای تیره‌ترینِ ۹، گرادیان ریخت‌شناختی</translation>
    </message>
</context>
<context>
    <name>language</name>
    <message>
        <source>red</source>
        <translation>قرمز</translation>
    </message>
    <message>
        <source>green</source>
        <translation>سبز</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>آبی</translation>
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
    <message>
        <source>Kernel lab</source>
        <translation>آزمایشگاه هسته</translation>
    </message>
    <message>
        <source>Edge pipeline</source>
        <translation>خط لوله لبه</translation>
    </message>
    <message>
        <source>Kernel lab…</source>
        <translation>آزمایشگاه هسته…</translation>
    </message>
    <message>
        <source>Edge pipeline…</source>
        <translation>خط لوله لبه…</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>گوشه‌ها</translation>
    </message>
    <message>
        <source>Corners…</source>
        <translation>گوشه‌ها…</translation>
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
        <translation>یک پیکسل سفید در ⁦‎(۱۱۳, ۱۱۳)⁩ روی سیاه</translation>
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
        <translation>برنامهٔ edgelab نمی‌تواند «⁦‎%1⁩» را باز کند: %2.</translation>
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
        <translation>تصویر ⁦‎%1 × %2⁩ پیکسل است و edgelab تصویرهای تا %3 مگاپیکسل را باز می‌کند</translation>
    </message>
    <message>
        <source>the picture is damaged or incomplete (%1)</source>
        <translation>تصویر آسیب دیده یا ناقص است (⁦‎%1⁩)</translation>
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
    <message>
        <source>it would expand to more than %1 MB, more than any picture edgelab reads</source>
        <translation>باز شده بیش از %1 مگابایت می‌شود، بیش از هر تصویری که edgelab می‌خواند</translation>
    </message>
    <message>
        <source>edgelab: “%1” crashed the picture reader; the file is damaged.</source>
        <translation>edgelab: «⁦‎%1⁩» خوانندهٔ تصویر را از کار انداخت؛ پرونده آسیب دیده است.</translation>
    </message>
    <message>
        <source>permission denied: a folder on the way to it cannot be entered</source>
        <translation>اجازه داده نشد: به یکی از پوشه‌های سر راه آن نمی‌توان وارد شد</translation>
    </message>
    <message>
        <source>the pictures inside it come to more than %1 megapixels, and edgelab opens pictures of up to %1 megapixels</source>
        <translation>تصویرهای درون آن روی هم بیش از %1 مگاپیکسل‌اند و edgelab تصویرهای تا %1 مگاپیکسل را باز می‌کند</translation>
    </message>
    <message>
        <source>a picture inside it is damaged or incomplete</source>
        <translation>تصویری درون آن آسیب دیده یا ناقص است</translation>
    </message>
    <message>
        <source>it holds SVG pictures inside SVG pictures more than %1 levels deep</source>
        <translation>تصویرهای SVG را بیش از %1 لایه درون تصویرهای SVG دارد</translation>
    </message>
</context>
<context>
    <name>plots</name>
    <message>
        <source>&amp;Save…</source>
        <translation>‏ذخیره‏ (&amp;S)…</translation>
    </message>
    <message>
        <source>Save the plot as a PNG or SVG file</source>
        <translation>نمودار را در پرونده‌ای PNG یا SVG ذخیره کن</translation>
    </message>
    <message>
        <source>Row profile</source>
        <translation>نیم‌رخ سطر</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>هیستوگرام</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>نمی‌توان در «⁦‎%1⁩» نوشت: %2</translation>
    </message>
</context>
<context>
    <name>practice</name>
    <message>
        <source>Quiz me</source>
        <translation>از من بپرس</translation>
    </message>
    <message>
        <source>Save a worksheet…</source>
        <translation>ذخیرهٔ یک کاربرگ…</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>سند PDF (*.pdf)</translation>
    </message>
    <message>
        <source>%1. %2, pixel %3</source>
        <translation>%1. %2، پیکسل %3</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>نمی‌توان در «⁦‎%1⁩» نوشت: %2</translation>
    </message>
    <message>
        <source>edgelab worksheet: %1</source>
        <translation>کاربرگ edgelab: %1</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>نمی‌توان در «⁦‎%1⁩» نوشت</translation>
    </message>
    <message>
        <source>Worksheet: %1</source>
        <translation>کاربرگ: %1</translation>
    </message>
    <message>
        <source>Work out each pixel&apos;s value from the cells and the kernel shown. Name: ____________________</source>
        <translation>مقدار هر پیکسل را از خانه‌ها و هستهٔ نشان‌داده‌شده به دست آورید. نام: ____________________</translation>
    </message>
    <message>
        <source>Answer: ____________</source>
        <translation>پاسخ: ____________</translation>
    </message>
    <message>
        <source>Answer (red green blue): ______  ______  ______</source>
        <translation>پاسخ (قرمز سبز آبی): ______  ______  ______</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>پاسخ‌ها</translation>
    </message>
    <message>
        <source>%1 = %2</source>
        <translation>%1 = %2</translation>
    </message>
    <message>
        <source>%1 of the %2 answers are %3: this picture gives few different values; a photograph or the ramp gives more</source>
        <translation>%1 پاسخ از %2 پاسخ برابر %3 است: این تصویر مقدارهای گوناگون کمی می‌دهد؛ یک عکس یا شیب (ramp) بیشتر می‌دهد</translation>
    </message>
    <message>
        <source>%1: the kernel, rows from the top, %2; the pixel computed lies under the cell in column %3, row %4 (from 0)</source>
        <translation>%1: هسته، سطرها از بالا، %2؛ پیکسلِ حساب‌شده زیر خانهٔ ستون %3، سطر %4 است (از ۰)</translation>
    </message>
    <message>
        <source>, the sum divided by %1</source>
        <translation>، مجموع بخش بر %1</translation>
    </message>
    <message>
        <source>A cell outside the picture reads as black, 0.</source>
        <translation>خانه‌ای بیرون از تصویر سیاه خوانده می‌شود، ۰.</translation>
    </message>
    <message>
        <source>A cell outside the picture reads as the nearest edge pixel (the edge pixel repeated).</source>
        <translation>خانه‌ای بیرون از تصویر همان نزدیک‌ترین پیکسل لبه خوانده می‌شود (تکرار پیکسل لبه).</translation>
    </message>
    <message>
        <source>A cell outside the picture reads as its mirror image inside it, the edge pixel not repeated: -1 reads 1.</source>
        <translation>خانه‌ای بیرون از تصویر همان بازتابش در درون تصویر خوانده می‌شود، بی تکرار پیکسل لبه: ⁦‎-1⁩ همان ⁦‎1⁩ را می‌خواند.</translation>
    </message>
    <message>
        <source>A cell outside the picture reads from the other side, wrapped around.</source>
        <translation>خانه‌ای بیرون از تصویر از سوی دیگر تصویر خوانده می‌شود، پیچیده به آن سو.</translation>
    </message>
    <message>
        <source>A pixel whose kernel reaches outside the picture is not drawn.</source>
        <translation>پیکسلی که هسته‌اش به بیرون تصویر می‌رسد کشیده نمی‌شود.</translation>
    </message>
    <message>
        <source>A cell outside the picture reads as white, 255.</source>
        <translation>خانه‌ای بیرون از تصویر سفید خوانده می‌شود، ۲۵۵.</translation>
    </message>
    <message>
        <source>Each channel (red, green, blue) is worked on its own.</source>
        <translation>هر کانال (قرمز، سبز، آبی) جداگانه حساب می‌شود.</translation>
    </message>
    <message>
        <source>A difference is taken as its absolute value, |a − b|.</source>
        <translation>هر تفاضل با قدر مطلقش گرفته می‌شود، ⁦‎|a − b|⁩.</translation>
    </message>
    <message>
        <source>The division is rounded toward zero: 17 / 9 gives 1, −17 / 9 gives −1.</source>
        <translation>بخش به سوی صفر گرد می‌شود: ⁦‎17 / 9⁩ می‌دهد ⁦‎1⁩ و ⁦‎−17 / 9⁩ می‌دهد ⁦‎−1⁩.</translation>
    </message>
    <message>
        <source>The division is rounded to the nearest whole number, halves away from zero: 5 / 2 gives 3, −5 / 2 gives −3.</source>
        <translation>بخش به نزدیک‌ترین عدد درست گرد می‌شود، نیمه‌ها دور از صفر: ⁦‎5 / 2⁩ می‌دهد ⁦‎3⁩ و ⁦‎−5 / 2⁩ می‌دهد ⁦‎−3⁩.</translation>
    </message>
    <message>
        <source>The sum becomes its absolute value.</source>
        <translation>مجموع قدر مطلقش می‌شود.</translation>
    </message>
    <message>
        <source>A sum below 0 is taken as 0.</source>
        <translation>مجموعِ زیر ۰ همان ۰ گرفته می‌شود.</translation>
    </message>
    <message>
        <source>128 is added to the sum, so that 0 shows as mid-grey.</source>
        <translation>۱۲۸ به مجموع افزوده می‌شود تا ۰ خاکستری میانه دیده شود.</translation>
    </message>
    <message>
        <source>The sum is stretched: the pane&apos;s smallest value %1 becomes 0 and its largest %2 becomes 255, rounded to the nearest.</source>
        <translation>مجموع گسترده می‌شود: کوچک‌ترین مقدار قاب، %1، ۰ و بزرگ‌ترینش، %2، ۲۵۵ می‌شود، گرد شده به نزدیک‌ترین.</translation>
    </message>
    <message>
        <source>A value above 255 is cut to 255.</source>
        <translation>مقدارِ بالای ۲۵۵ در ۲۵۵ بریده می‌شود.</translation>
    </message>
    <message>
        <source>The value is cut to 0 … 255.</source>
        <translation>مقدار به ۰ … ۲۵۵ بریده می‌شود.</translation>
    </message>
    <message>
        <source>G is %1, channel by channel, cut at 255.</source>
        <translation>G برابر %1 است، کانال به کانال، بریده در ۲۵۵.</translation>
    </message>
    <message>
        <source>G is %1.</source>
        <translation>G برابر %1 است.</translation>
    </message>
    <message>
        <source>G is %1, rounded to the nearest.</source>
        <translation>G برابر %1 است، گرد شده به نزدیک‌ترین.</translation>
    </message>
    <message>
        <source>A Gaussian, first along each row over the grey values, then down the column over the rows&apos; results, each with the weights %1 (from the farthest above or left to the farthest below or right); the column&apos;s sum is rounded to the nearest.</source>
        <translation>یک گاوسی، نخست در راستای هر سطر روی مقدارهای خاکستری، سپس در راستای ستون روی نتیجه‌های سطرها، هر دو با وزن‌های %1 (از دورترین بالا یا چپ تا دورترین پایین یا راست)؛ مجموع ستون به نزدیک‌ترین گرد می‌شود.</translation>
    </message>
    <message>
        <source>The rows&apos; first-pass results in column %1, from row %2 to row %3, each with the weight the second pass takes it with:</source>
        <translation>نتیجه‌های گذر نخستِ سطرها در ستون %1، از سطر %2 تا سطر %3، هر یک با وزنی که گذر دوم به آن می‌دهد:</translation>
    </message>
    <message>
        <source>row</source>
        <translation>سطر</translation>
    </message>
    <message>
        <source>first pass</source>
        <translation>گذر نخست</translation>
    </message>
    <message>
        <source>weight</source>
        <translation>وزن</translation>
    </message>
    <message>
        <source>The rules</source>
        <translation>قاعده‌ها</translation>
    </message>
    <message>
        <source>Wait for the run to end: questions are asked about finished results.</source>
        <translation>تا پایان اجرا صبر کنید: پرسش‌ها دربارهٔ نتیجه‌های تمام‌شده است.</translation>
    </message>
    <message>
        <source>Press Run first: questions are asked about finished results.</source>
        <translation>نخست «اجرا» را بزنید: پرسش‌ها دربارهٔ نتیجه‌های تمام‌شده است.</translation>
    </message>
    <message>
        <source>Save a worksheet</source>
        <translation>ذخیرهٔ یک کاربرگ</translation>
    </message>
    <message>
        <source>Saved the worksheet to %1</source>
        <translation>کاربرگ در %1 ذخیره شد</translation>
    </message>
    <message>
        <source>Saved the worksheet to %1. %2</source>
        <translation>کاربرگ در %1 ذخیره شد. %2</translation>
    </message>
    <message>
        <source>The values under the kernel&apos;s cells whose weight is not 0 are sorted; the median is the value at place (n − 1) / 2, counting from 0 and rounding down: the lower middle of an even count.</source>
        <translation>مقدارهای زیر خانه‌هایی از هسته که وزنشان ۰ نیست مرتب می‌شوند؛ میانه مقدار جایگاه ‎(n − 1) / 2‎ است، با شمارش از ۰ و گرد کردن به پایین: وسطِ پایینیِ شمار زوج.</translation>
    </message>
    <message>
        <source>The result is the smallest of the values under the kernel&apos;s cells whose weight is not 0.</source>
        <translation>نتیجه کوچک‌ترینِ مقدارهای زیر خانه‌هایی از هسته است که وزنشان ۰ نیست.</translation>
    </message>
    <message>
        <source>The result is the largest of the values under the kernel&apos;s cells whose weight is not 0.</source>
        <translation>نتیجه بزرگ‌ترینِ مقدارهای زیر خانه‌هایی از هسته است که وزنشان ۰ نیست.</translation>
    </message>
    <message>
        <source>The result is the largest less the smallest of the values under the kernel&apos;s cells whose weight is not 0.</source>
        <translation>نتیجه بزرگ‌ترین منهای کوچک‌ترینِ مقدارهای زیر خانه‌هایی از هسته است که وزنشان ۰ نیست.</translation>
    </message>
    <message>
        <source>%1 has no pixel to ask about: every pixel of %2 is 0 on this %3 picture; a picture with more change in it, such as the photograph, gives values to work out</source>
        <translation>%1 پیکسلی برای پرسیدن ندارد: همهٔ پیکسل‌های %2 در این تصویر %3 صفرند؛ تصویری با تغییر بیشتر، مانند عکس، مقدارهایی برای محاسبه می‌دهد</translation>
    </message>
    <message>
        <source>%1 has no pixel to ask about: almost every pixel of %2 is 0 on this %3 picture; a picture with more change in it, such as the photograph, gives values to work out</source>
        <translation>%1 پیکسلی برای پرسیدن ندارد: تقریباً همهٔ پیکسل‌های %2 در این تصویر %3 صفرند؛ تصویری با تغییر بیشتر، مانند عکس، مقدارهایی برای محاسبه می‌دهد</translation>
    </message>
    <message>
        <source>%1 has no pixel to ask about: every pixel of %2 is left undrawn on this %3 picture, as the kernel reaches outside it from every pixel and the border rule draws no such pixel; take a picture at least as large as the kernel, or another border rule</source>
        <translation>%1 پیکسلی برای پرسیدن ندارد: همهٔ پیکسل‌های %2 در این تصویر %3 کشیده نمی‌شوند، چون هسته از هر پیکسل به بیرون تصویر می‌رسد و قاعدهٔ لبه چنین پیکسلی را نمی‌کشد؛ تصویری دست‌کم به بزرگی هسته، یا قاعدهٔ لبهٔ دیگری برگزینید</translation>
    </message>
    <message>
        <source>%1 of the %2 exercises asked for: no other pixel of this %3 picture was found worth asking about</source>
        <translation>%1 تمرین از %2 تمرین خواسته‌شده: پیکسل دیگری از این تصویر %3 که ارزش پرسیدن داشته باشد پیدا نشد</translation>
    </message>
    <message>
        <source>%1 has no pane whose pixels are worked out by hand as a sum: a worksheet has nothing to ask of it</source>
        <translation>%1 هیچ قابی ندارد که پیکسل‌هایش با دست به صورت یک مجموع حساب شوند: برگهٔ تمرین چیزی برای پرسیدن از آن ندارد</translation>
    </message>
    <message>
        <source>Work out R at this pixel from the Ix and Iy of each cell of its %1 window, with %2: %3.</source>
        <translation>R را در این پیکسل از Ix و Iy هر خانهٔ پنجرهٔ %1 آن، با %2، به دست آورید: %3.</translation>
    </message>
    <message>
        <source>Each cell gives its Ix above its Iy; the pixel&apos;s own cell is shaded; a dashed cell lies outside the picture and repeats the nearest edge cell&apos;s values.</source>
        <translation>هر خانه Ix خود را بالای Iy خود می‌دهد؛ خانهٔ خود پیکسل سایه‌دار است؛ خانهٔ خط‌چین بیرون از تصویر است و مقدارهای نزدیک‌ترین خانهٔ لبه را تکرار می‌کند.</translation>
    </message>
    <message>
        <source>Each cell gives its Ix above its Iy; the pixel&apos;s own cell is shaded.</source>
        <translation>هر خانه Ix خود را بالای Iy خود می‌دهد؛ خانهٔ خود پیکسل سایه‌دار است.</translation>
    </message>
    <message>
        <source>Sxx, Syy and Sxy are the sums over the window&apos;s cells of %1, %2 and %3.</source>
        <translation>Sxx، Syy و Sxy مجموع‌های %1، %2 و %3 روی خانه‌های پنجره‌اند.</translation>
    </message>
    <message>
        <source>%1, with %2: exact, with at most two decimals.</source>
        <translation>%1، با %2: دقیق، با حداکثر دو رقم اعشار.</translation>
    </message>
    <message>
        <source>A cell of the window outside the picture repeats the Ix and Iy of the nearest edge cell.</source>
        <translation>خانه‌ای از پنجره که بیرون از تصویر است، Ix و Iy نزدیک‌ترین خانهٔ لبه را تکرار می‌کند.</translation>
    </message>
    <message>
        <source>Work out each pixel&apos;s R from the Ix and Iy of its window and the k shown. Name: ____________________</source>
        <translation>R هر پیکسل را از Ix و Iy پنجرهٔ آن و k نشان‌داده‌شده به دست آورید. نام: ____________________</translation>
    </message>
</context>
<context>
    <name>safe_file</name>
    <message>
        <source>no space left on device</source>
        <translation>جایی روی دیسک نمانده است</translation>
    </message>
    <message>
        <source>the disk quota is used up</source>
        <translation>سهمیهٔ دیسک به پایان رسیده است</translation>
    </message>
    <message>
        <source>the file would be larger than this system allows</source>
        <translation>پرونده از آنچه این سیستم اجازه می‌دهد بزرگ‌تر می‌شود</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>اجازهٔ دسترسی نیست</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>دیسک فقط‌خواندنی است</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <translation>پوشه وجود ندارد</translation>
    </message>
    <message>
        <source>a part of the path is not a folder</source>
        <translation>بخشی از مسیر پوشه نیست</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>یک پوشه است</translation>
    </message>
    <message>
        <source>the name is too long</source>
        <translation>نام بیش از اندازه بلند است</translation>
    </message>
    <message>
        <source>the device could not be written (input/output error)</source>
        <translation>روی دستگاه نوشته نشد (خطای ورودی/خروجی)</translation>
    </message>
    <message>
        <source>it is not an ordinary file</source>
        <translation>یک پروندهٔ معمولی نیست</translation>
    </message>
    <message>
        <source>the folder “%1” is shared with every user of this computer, who could plant links in it; save into a folder of your own, such as ~/edgelab</source>
        <translation>پوشهٔ «⁦‎%1⁩» میان همهٔ کاربران این رایانه مشترک است و هر کدام می‌توانند در آن پیوند بگذارند؛ در پوشه‌ای از آنِ خودتان ذخیره کنید، مانند ⁦‎~/edgelab⁩</translation>
    </message>
</context>
<context>
    <name>saving</name>
    <message>
        <source>edgelab cannot save “%1”: it saves PNG, BMP and JPEG pictures (name the file .png, .bmp or .jpg).</source>
        <translation>برنامهٔ edgelab نمی‌تواند «⁦‎%1⁩» را ذخیره کند: تصویرها را تنها با قالب PNG، BMP و JPEG ذخیره می‌کند (نام پرونده را به .png، .bmp یا .jpg ختم کنید).</translation>
    </message>
    <message>
        <source>edgelab cannot save “%1”: %2.</source>
        <translation>برنامهٔ edgelab نمی‌تواند «⁦‎%1⁩» را ذخیره کند: ⁦‎%2⁩.</translation>
    </message>
    <message>
        <source>edgelab cannot save “%1”: %2. Any earlier file of that name is unchanged.</source>
        <translation>برنامهٔ edgelab نمی‌تواند «⁦‎%1⁩» را ذخیره کند: ⁦‎%2⁩. پروندهٔ پیشین با همین نام دست نخورده مانده است.</translation>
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
    <message>
        <source>it is a folder</source>
        <translation>این یک پوشه است</translation>
    </message>
    <message>
        <source>it is not an ordinary file</source>
        <translation>این یک پروندهٔ معمولی نیست</translation>
    </message>
    <message>
        <source>there was not enough memory to compress it</source>
        <translation>حافظه برای فشرده‌سازی آن کافی نبود</translation>
    </message>
</context>
<context>
    <name>setup_file</name>
    <message>
        <source>it is not JSON (%1)</source>
        <translation>JSON نیست (%1)</translation>
    </message>
    <message>
        <source>it is a setup of the edge pipeline, not of the kernel lab</source>
        <translation>تنظیم خط لولهٔ لبه است، نه تنظیم آزمایشگاه هسته</translation>
    </message>
    <message>
        <source>it is a setup of the kernel lab, not of the edge pipeline</source>
        <translation>تنظیم آزمایشگاه هسته است، نه تنظیم خط لولهٔ لبه</translation>
    </message>
    <message>
        <source>it is not an edgelab setup</source>
        <translation>تنظیم edgelab نیست</translation>
    </message>
    <message>
        <source>it is a setup of version %1; this edgelab reads version %2</source>
        <translation>تنظیمی از نسخهٔ %1 است؛ این edgelab نسخهٔ %2 را می‌خواند</translation>
    </message>
    <message>
        <source>edgelab cannot open the setup “%1”: %2.</source>
        <translation>edgelab نمی‌تواند تنظیم «%1» را باز کند: %2.</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>چنین پرونده‌ای نیست</translation>
    </message>
    <message>
        <source>edgelab cannot use the setup “%1”: %2.</source>
        <translation>edgelab نمی‌تواند تنظیم «%1» را به کار ببرد: %2.</translation>
    </message>
    <message>
        <source>edgelab cannot save the setup “%1”: %2.</source>
        <translation>edgelab نمی‌تواند تنظیم «%1» را ذخیره کند: %2.</translation>
    </message>
    <message>
        <source>the field “%1” is missing</source>
        <translation>فیلد «%1» نیست</translation>
    </message>
    <message>
        <source>the field “picture” is not a picture&apos;s name</source>
        <translation>فیلد «picture» نام یک تصویر نیست</translation>
    </message>
    <message>
        <source>the field “%1” holds %2, not a whole number</source>
        <translation>فیلد «%1» ‏%2 دارد، نه عددی درست</translation>
    </message>
    <message>
        <source>the field “%1” holds %2, not true or false</source>
        <translation>فیلد «%1» ‏%2 دارد، نه true یا false</translation>
    </message>
    <message>
        <source>the field “%1” holds %2, not a group of fields</source>
        <translation>فیلد «%1» ‏%2 دارد، نه گروهی از فیلدها</translation>
    </message>
    <message>
        <source>the field “%1” has no choice %2</source>
        <translation>فیلد «%1» گزینهٔ %2 ندارد</translation>
    </message>
    <message>
        <source>the anchor holds %1, not two whole numbers</source>
        <translation>لنگر %1 دارد، نه دو عدد درست</translation>
    </message>
    <message>
        <source>the weights hold %1, not a list of numbers</source>
        <translation>وزن‌ها %1 دارند، نه فهرستی از عددها</translation>
    </message>
    <message>
        <source>the weight %1 is not a whole number</source>
        <translation>وزن %1 عددی درست نیست</translation>
    </message>
    <message>
        <source>it holds no setup: a setup is a group of fields in braces</source>
        <translation>تنظیمی در آن نیست: تنظیم گروهی از فیلدها میان دو آکولاد است</translation>
    </message>
    <message>
        <source>the seed %1 is outside 0 … %2</source>
        <translation>بذر %1 بیرون از ۰ … %2 است</translation>
    </message>
    <message>
        <source>it is a folder, not a setup</source>
        <translation>این یک پوشه است، نه تنظیم</translation>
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
        <source>the field “%1” holds %2, not a number</source>
        <translation>فیلد «%1» ‏%2 دارد، نه عدد</translation>
    </message>
    <message>
        <source>the field “%1” holds %2, not a whole number, “%3” or null</source>
        <translation>فیلد «%1» ‏%2 دارد، نه عددی درست، «%3» یا null</translation>
    </message>
    <message>
        <source>%1; open it with --%2 or --export %2</source>
        <translation>%1؛ آن را با ‎--%2‎ یا ‎--export %2‎ باز کنید</translation>
    </message>
    <message>
        <source>it is a setup of the corners window, not of the kernel lab</source>
        <translation>تنظیم پنجرهٔ گوشه‌ها است، نه تنظیم آزمایشگاه هسته</translation>
    </message>
    <message>
        <source>it is a setup of the corners window, not of the edge pipeline</source>
        <translation>تنظیم پنجرهٔ گوشه‌ها است، نه تنظیم خط لولهٔ لبه</translation>
    </message>
    <message>
        <source>it is a setup of the kernel lab, not of the corners window</source>
        <translation>تنظیم آزمایشگاه هسته است، نه تنظیم پنجرهٔ گوشه‌ها</translation>
    </message>
    <message>
        <source>it is a setup of the edge pipeline, not of the corners window</source>
        <translation>تنظیم خط لولهٔ لبه است، نه تنظیم پنجرهٔ گوشه‌ها</translation>
    </message>
</context>
<context>
    <name>zoom</name>
    <message>
        <source>edgelab: the settings file “%1” is not an ordinary file; edgelab starts with its defaults and remembers nothing</source>
        <translation>edgelab: پروندهٔ تنظیمات «⁦‎%1⁩» یک پروندهٔ معمولی نیست؛ edgelab با تنظیمات پیش‌فرض آغاز می‌شود و چیزی را به یاد نمی‌سپارد</translation>
    </message>
</context>
</TS>
