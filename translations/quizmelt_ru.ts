<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>Diagnostics</name>
    <message>
        <source>no answer lines: the task is skipped</source>
        <translation>нет строк ответов: задание пропущено</translation>
    </message>
    <message>
        <source>no question before the first answer line: the task is skipped</source>
        <translation>нет вопроса перед первой строкой ответа: задание пропущено</translation>
    </message>
    <message>
        <source>the only question line is an image line: the task is skipped</source>
        <translation>единственная строка вопроса — строка рисунка: задание пропущено</translation>
    </message>
    <message>
        <source>image file &quot;%1&quot; not found: the line stays in the question</source>
        <translation>файл рисунка «%1» не найден: строка остаётся в вопросе</translation>
    </message>
    <message>
        <source>file &quot;%1&quot; is not a picture: the line stays in the question</source>
        <translation>файл «%1» не является рисунком: строка остаётся в вопросе</translation>
    </message>
    <message>
        <source>no right answer: no written answer begins with &quot;+&quot;</source>
        <translation>нет правильного ответа: ни один записанный ответ не начинается с «+»</translation>
    </message>
    <message>
        <source>place %1 is already taken by an answer above</source>
        <translation>место %1 уже занято ответом выше</translation>
    </message>
    <message>
        <source>place %1 is beyond the number of answers (%2): the answer gets no place</source>
        <translation>место %1 больше числа ответов (%2): ответ остаётся без места</translation>
    </message>
    <message>
        <source>places without an answer: %1</source>
        <translation>места без ответа: %1</translation>
    </message>
    <message>
        <source>this answer and those after it are not written: a task holds at most 10 answers</source>
        <translation>этот и следующие ответы не записываются: в задании не больше 10 ответов</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no choice sign: in this choice task the line is a wrong answer</source>
        <translation>«%1» — не знак выбора: в задании с выбором строка считается неверным ответом</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no place number: in this order task the answer gets no place</source>
        <translation>«%1» — не номер места: в задании на упорядочение ответ остаётся без места</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no input sign: in this input task the line is an expected answer</source>
        <translation>«%1» — не знак ввода: в задании с вводом строка считается ожидаемым ответом</translation>
    </message>
    <message>
        <source>blank before the answer sign: the line is read as question text</source>
        <translation>отступ перед знаком ответа: строка читается как текст вопроса</translation>
    </message>
    <message>
        <source>blank before the answer sign: the line continues the answer above</source>
        <translation>отступ перед знаком ответа: строка продолжает ответ выше</translation>
    </message>
</context>
<context>
    <name>TaskTextWriter</name>
    <message>
        <source>the question has no text: it is left out</source>
        <translation>в вопросе нет текста: вопрос пропущен</translation>
    </message>
    <message>
        <source>the question is a lone &quot;?&quot;, which task text reads as a blank line: it is left out</source>
        <translation>вопрос состоит из одного «?», который в тексте заданий читается как пустая строка: вопрос пропущен</translation>
    </message>
    <message>
        <source>the question has no answers left: it is left out</source>
        <translation>у вопроса не осталось ответов: вопрос пропущен</translation>
    </message>
    <message>
        <source>the question would read as the name of a picture: it is left out</source>
        <translation>вопрос читался бы как имя файла рисунка: вопрос пропущен</translation>
    </message>
    <message>
        <source>the question holds a NUL character or the line-break marker &quot;^*^*^*^*^&quot;: it is left out</source>
        <translation>в вопросе есть символ NUL или знак переноса строки «^*^*^*^*^»: вопрос пропущен</translation>
    </message>
    <message>
        <source>the first variant has no place, which task text cannot say among ten variants: the question is left out</source>
        <translation>у первого варианта нет места, а среди десяти вариантов текст заданий этого не выразит: вопрос пропущен</translation>
    </message>
    <message>
        <source>the question begins with an answer sign and no other question can go before it: it is left out</source>
        <translation>вопрос начинается со знака ответа, и никакой другой вопрос не может стоять перед ним: вопрос пропущен</translation>
    </message>
    <message>
        <source>the question begins with an answer sign, which the first task cannot: it follows the next question</source>
        <translation>вопрос начинается со знака ответа, а первое задание так начинаться не может: он поставлен после следующего вопроса</translation>
    </message>
    <message>
        <source>answer &quot;%1&quot; would read as a caption and a value: it is left out</source>
        <translation>ответ «%1» читался бы как подпись и значение: ответ пропущен</translation>
    </message>
    <message>
        <source>the caption of answer &quot;%1&quot; cannot be written: the answer is left out</source>
        <translation>подпись ответа «%1» не записать: ответ пропущен</translation>
    </message>
    <message>
        <source>the picture&apos;s path &quot;%1&quot; cannot be written in an image line: the picture is left out</source>
        <translation>путь к рисунку «%1» не записать в строке рисунка: рисунок пропущен</translation>
    </message>
</context>
</TS>
